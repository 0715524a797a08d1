// Reads PNG files with libpng.
#pragma once

#include "gui/pictures/image.h"

#include <cstdio>
#include <memory>

/// A picture with a longer side is refused.
constexpr int kMaxImageSide = 1024;

/// Decodes a PNG file; null, and logged, on any failure. Only the colour types with an alpha channel keep their alpha.
std::unique_ptr<ImageRecord> IMG_loadPng(const char* path);

/// The same for a file that the caller has opened; the path only names it in the log.
std::unique_ptr<ImageRecord> IMG_decodePng(FILE* file, const char* path);
