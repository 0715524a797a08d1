// The two shared blocks that gui owns: the GUI block and the audio block.
#pragma once

/// Creates both blocks, in place of any that an earlier process left behind.
void GUI_createSharedBlocks();
/// Fills both blocks with zeros; other processes keep their hold on them.
void GUI_clearSharedBlocks();
/// Removes the GUI block.
void GUI_removeGuiBlock();
