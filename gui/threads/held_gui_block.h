// Holds the GUI block for a scope. Its semaphore does not nest: call no other accessor of the block meanwhile.
#pragma once

#include "lib5183/gui_block.h"
#include "lib5183/shared_block.h"

/// False when the block cannot be taken.
class HeldGuiBlock {
public:
    HeldGuiBlock()
    {
        if (getGGuiVarPoint(&address_, &semaphores_) != 0)
            address_ = nullptr;
    }
    HeldGuiBlock(const HeldGuiBlock&) = delete;
    HeldGuiBlock& operator=(const HeldGuiBlock&) = delete;
    ~HeldGuiBlock()
    {
        if (address_)
            releaseGGuiVarPoint(address_, &semaphores_);
    }

    explicit operator bool() const { return address_ != nullptr; }
    GGuiVar* operator->() const { return static_cast<GGuiVar*>(address_); }
    GGuiVar& operator*() const { return *static_cast<GGuiVar*>(address_); }

private:
    void* address_ = nullptr;
    int semaphores_ = -1;
};
