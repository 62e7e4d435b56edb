/*
 * Gives the App a factory for its first screen that holds the front end by reference, relying on
 * GameRoot's member order.
 */
#include "main/GameRoot.h"

#include "dialogs/GgOptionsDialogs.h"
#include "screens/GgLogoScreen.h"

namespace {

AppWiring wireTheGame(FrontEnd& front) {
    return {[&front](ScreenHost& host) { return std::make_unique<GgLogoScreen>(host, front); },
            createNoticeFrame};
}

} // namespace

GameRoot::GameRoot(Display& display) : application(&display, wireTheGame(front)) {}
