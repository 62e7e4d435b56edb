/*
 * Builds picture path stems from the component catalogue; it opens no file.
 */
#include "rules/ComponentId.h"

namespace {

std::string inComponentFolder(const char* stem) {
    return std::string("data\\comp\\") + stem;
}

} // namespace

std::string componentPictureStem(const ComponentId id) {
    return inComponentFolder(componentEntry(id).stem);
}

std::string componentBorrowedAlphaStem(const ComponentId id) {
    const ComponentId alpha = componentEntry(id).alphaOf;
    // Yellorb borrows and gives data\comp\redorb, while Eye names itself and gives an empty
    // string.
    return alpha == id ? std::string() : inComponentFolder(componentEntry(alpha).stem);
}
