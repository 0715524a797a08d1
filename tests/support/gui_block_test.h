// A root in which the GUI block exists, reached by literal offsets.
#pragma once

#include "lib5183/shared_block.h"
#include "tests/support/root_test.h"

class GuiBlockTest : public RootTest {
protected:
    GuiBlockTest() { init_shstruct(1, 234860, 1, 1, 0); }

    static void removeGuiBlock() { rm_shstruct(1, 234860, 1, 1, 0); }

    /// Appends to the phrase table.
    void addPhrase(int id, const char* english, const char* local = "")
    {
        const int entry = 12796 + 148 * phrases_++;
        setGGuiVarVal(FIELD_STRING, entry, english);
        setGGuiVarVal(FIELD_INT, entry + 48, &id);
        setGGuiVarVal(FIELD_STRING, entry + 52, local);
    }

    static std::string guiText(int offset)
    {
        std::string text(16384, '\0');
        getGGuiVarVal(FIELD_STRING, offset, text.data());
        return text.substr(0, text.find('\0'));
    }

private:
    int phrases_ = 0;
};
