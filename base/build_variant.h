// Which of the two builds is being compiled.
//
// A source file that names kSecondBuild is compiled once for each build; every other file is compiled once and serves
// both (cmake/Variants.cmake). So only .cpp files include this header.
#pragma once

#ifndef PHONE_SECOND_BUILD
#error "Only a .cpp file that names kSecondBuild may include this header. If this one just began to, configure again."
#endif

/// True in gui-b and lib5183-b.
constexpr bool kSecondBuild = PHONE_SECOND_BUILD;
