// The store's operations for the GUI block and the two utility blocks.
#include "base/text.h"
#include "lib5183/src/held_block.h"

namespace {

constexpr BlockId kUtilityBlock = {GUTILVAR_KEY, GUTILVAR_SIZE, GUTILVAR_KEY};
constexpr BlockId kNetworkUtilityBlock = {GNETUTILVAR_KEY, GNETUTILVAR_SIZE, GNETUTILVAR_KEY};

/// What a utility block holds when it is set up.
constexpr std::uint8_t kFreshMarker = 0xFF;
constexpr const char* kFirmwareImageName = "KORVATH.zup";

}  // namespace

int getGGuiVarPoint(void** address, int* semId)
{
    return takeBlock(kGuiBlock, address, semId);
}

int releaseGGuiVarPoint(void* address, const int* semId)
{
    return releaseBlock(address, semId);
}

int getGGuiVarVal(int type, int offset, void* out)
{
    return readBlockField(kGuiBlock, type, offset, out);
}

int setGGuiVarVal(int type, int offset, const void* value)
{
    return writeBlockField(kGuiBlock, type, offset, value);
}

int initGUtilVarStruct()
{
    const int created = createBlock(kUtilityBlock);
    if (const HeldBlock<GUtilVar> block{kUtilityBlock}) {
        block->state = 0;
        block->marker = kFreshMarker;
        copyText(block->imageName, kFirmwareImageName);
    }
    return created;
}

int rmGUtilVarStruct()
{
    return removeBlock(kUtilityBlock);
}

int getGUtilVarPoint(void** address, int* semId)
{
    return takeBlock(kUtilityBlock, address, semId);
}

int releaseGUtilVarPoint(void* address, const int* semId)
{
    return releaseBlock(address, semId);
}

int getGUtilVarVal(int type, int offset, void* out)
{
    return readBlockField(kUtilityBlock, type, offset, out);
}

int setGUtilVarVal(int type, int offset, const void* value)
{
    return writeBlockField(kUtilityBlock, type, offset, value);
}

int setGUtilVarIntVal(int type, int offset, int value)
{
    return writeBlockNumber(kUtilityBlock, type, offset, value);
}

int getGNetutilVarPoint(void** address, int* semId)
{
    return takeBlock(kNetworkUtilityBlock, address, semId);
}

int releaseGNetutilVarPoint(void* address, const int* semId)
{
    return releaseBlock(address, semId);
}

int getGNetutilVarVal(int type, int offset, void* out)
{
    return readBlockField(kNetworkUtilityBlock, type, offset, out);
}

int setGNetutilVarVal(int type, int offset, const void* value)
{
    return writeBlockField(kNetworkUtilityBlock, type, offset, value);
}

int setGNetutilVarIntVal(int type, int offset, int value)
{
    return writeBlockNumber(kNetworkUtilityBlock, type, offset, value);
}
