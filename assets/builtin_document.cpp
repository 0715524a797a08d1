#include "assets/builtin_document.h"

#include "base/build_variant.h"

namespace {

constexpr std::string_view kPrimaryDocument =
#include "assets/primary_document.inc"
    ;

constexpr std::string_view kSecondDocument =
#include "assets/second_document.inc"
    ;

}  // namespace

std::string_view ASSET_builtinDocument()
{
    return kSecondBuild ? kSecondDocument : kPrimaryDocument;
}
