#include "lib5183/call_block.h"

#include "base/text.h"
#include "lib5183/src/blocks.h"
#include "lib5183/src/call_log_file.h"

namespace {

using Template = char (GTMLXVar::*)[CALL_TEMPLATE_SIZE];

int readWord(int offset, int fallback)
{
    int32_t value = 0;
    return readBlockField(kCallBlock, FIELD_INT, offset, &value) == 0 ? value : fallback;
}

int writeWord(int offset, int value)
{
    return writeBlockNumber(kCallBlock, FIELD_INT, offset, value);
}

/// Copies between fields that have no terminator when they are full. A null source is empty; a null target is skipped.
void copyField(char* target, const char* source, std::size_t size)
{
    if (!target)
        return;
    const std::string_view text = source ? fieldView({source, size}) : "";
    std::fill(std::ranges::copy(text, target).out, target + size, '\0');
}

/// Runs an action while the block is held. Returns 0, or -1 when it cannot be taken.
template <typename Action>
int withBlock(Action action)
{
    const auto block = holdCallBlock();
    if (!block)
        return -1;
    action(*block);
    return 0;
}

bool isLine(int line)
{
    return line >= 0 && line < CALL_LINE_COUNT;
}

int setServer(CallServer server, const char* name, uint32_t address, uint16_t port)
{
    return withBlock([&](GTMLXVar& block) {
        copyField(block.serverNames[server], name, CALL_SERVER_NAME_SIZE);
        block.serverAddresses[server] = address;
        block.serverPorts[server] = port;
    });
}

int getServer(CallServer server, char* name, uint32_t* addressOut, uint16_t* portOut)
{
    uint32_t address = 0;
    uint16_t port = 0;
    withBlock([&](const GTMLXVar& block) {
        copyField(name, block.serverNames[server], CALL_SERVER_NAME_SIZE);
        address = block.serverAddresses[server];
        port = block.serverPorts[server];
    });
    if (addressOut)
        *addressOut = address;
    if (portOut)
        *portOut = port;
    return address != 0 && port != 0;
}

int getTemplate(Template field, char* out)
{
    const auto copy = [&](const GTMLXVar& block) { copyText({out, CALL_TEMPLATE_SIZE}, fieldView(block.*field)); };
    return out && withBlock(copy) == 0;
}

int setTemplate(Template field, const char* text)
{
    return text ? withBlock([&](GTMLXVar& block) { fillField(block.*field, text); }) : 0;
}

}  // namespace

int initGTMLXVarStruct(void)
{
    if (!createBlock(kCallBlock)) {
        removeBlock(kCallBlock);
        if (!createBlock(kCallBlock))
            return 0;
    }
    loadCallLists();
    return 1;
}

int rmGTMLXVarStruct(void)
{
    return removeBlock(kCallBlock);
}

int getGTMLXVarPointer(void** address, int* semId)
{
    return takeBlock(kCallBlock, address, semId);
}

int releaseGTMLXVarPointer(void* address, const int* semId)
{
    return releaseBlock(address, semId);
}

int getCurrentCallState(void)
{
    return readWord(offsetof(GTMLXVar, callState), CALL_STATE_UNKNOWN);
}

int setCurrentCallState(int state)
{
    return writeWord(offsetof(GTMLXVar, callState), state);
}

int SIG3_getRegisterOk(void)
{
    return readWord(offsetof(GTMLXVar, registered), 0);
}

int SIG3_setRegisterOk(int registered)
{
    return writeWord(offsetof(GTMLXVar, registered), registered);
}

int getBasicView(void)
{
    return readWord(offsetof(GTMLXVar, basicView), 0);
}

int setBasicView(int shown)
{
    return writeWord(offsetof(GTMLXVar, basicView), shown);
}

int getMessageWaiting(void)
{
    return readWord(offsetof(GTMLXVar, messageWaiting), -1);
}

int setMessageWaiting(int waiting)
{
    return writeWord(offsetof(GTMLXVar, messageWaiting), waiting);
}

int getCFwdAll(void)
{
    return readWord(offsetof(GTMLXVar, forwardAll), 0);
}

int setCFwdAll(int forwarded)
{
    return writeWord(offsetof(GTMLXVar, forwardAll), forwarded);
}

int getUnicodeQX(void)
{
    return readWord(offsetof(GTMLXVar, unicode), -1);
}

int setUnicodeQX(int unicode)
{
    return writeWord(offsetof(GTMLXVar, unicode), unicode);
}

int getPrimaryLineNumber(char* number, char* label)
{
    return withBlock([&](const GTMLXVar& block) {
        copyField(number, block.primaryNumber, CALL_LINE_NUMBER_SIZE);
        copyField(label, block.primaryLabel, CALL_LINE_LABEL_SIZE);
    });
}

int setPrimaryLineNumber(const char* number, const char* label)
{
    return withBlock([&](GTMLXVar& block) {
        copyField(block.primaryNumber, number, CALL_LINE_NUMBER_SIZE);
        copyField(block.primaryLabel, label, CALL_LINE_LABEL_SIZE);
    });
}

int getMultiLineNumber(int line, char* number)
{
    if (!isLine(line))
        return -1;
    return withBlock([&](const GTMLXVar& block) { copyField(number, block.lineNumbers[line], CALL_LINE_NUMBER_SIZE); });
}

int setMultiLineNumber(int line, const char* number)
{
    if (!isLine(line))
        return -1;
    return withBlock([&](GTMLXVar& block) { copyField(block.lineNumbers[line], number, CALL_LINE_NUMBER_SIZE); });
}

int cleanAllLineNumber(void)
{
    return withBlock([](GTMLXVar& block) {
        for (char* number : block.lineNumbers)
            number[0] = '\0';
    });
}

int SIG3GUI_setPrimaryKRV(const char* name, uint32_t address, uint16_t port)
{
    return setServer(CALL_SERVER_PRIMARY, name, address, port);
}

int SIG3GUI_getPrimaryKRV(char* name, uint32_t* address, uint16_t* port)
{
    return getServer(CALL_SERVER_PRIMARY, name, address, port);
}

int SIG3GUI_setStandbyKRV(const char* name, uint32_t address, uint16_t port)
{
    return setServer(CALL_SERVER_STANDBY, name, address, port);
}

int SIG3GUI_getStandbyKRV(char* name, uint32_t* address, uint16_t* port)
{
    return getServer(CALL_SERVER_STANDBY, name, address, port);
}

int SIG3GUI_setWMBT(const char* name, uint32_t address, uint16_t port)
{
    return setServer(CALL_SERVER_FALLBACK, name, address, port);
}

int SIG3GUI_getWMBT(char* name, uint32_t* address, uint16_t* port)
{
    return getServer(CALL_SERVER_FALLBACK, name, address, port);
}

int SIG3GUI_getDateTemplate(char* out)
{
    return getTemplate(&GTMLXVar::dateTemplate, out);
}

int SIG3GUI_setDateTemplate(const char* text)
{
    return setTemplate(&GTMLXVar::dateTemplate, text);
}

int SIG3GUI_getTimeTemplate(char* out)
{
    return getTemplate(&GTMLXVar::timeTemplate, out);
}

int SIG3GUI_setTimeTemplate(const char* text)
{
    return setTemplate(&GTMLXVar::timeTemplate, text);
}
