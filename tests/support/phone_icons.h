// Finds icons in the status line of the simulated telephone's screen.
#pragma once

#include <gtest/gtest.h>
#include <string>

/// Whether the status line holds a picture of /usr/share/graphics, or any of its frames, right now.
bool isIconShown(const std::string& name, int frames = 1);

/// Wait until it does, and until it no longer does.
[[nodiscard]] testing::AssertionResult showsIcon(const std::string& name, int frames = 1);
[[nodiscard]] testing::AssertionResult stopsShowingIcon(const std::string& name, int frames = 1);
