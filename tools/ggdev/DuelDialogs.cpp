// The launcher's entries for the duel's dialogs, with a stand-in story level that prints the answer of
// the Guardian's offer.
#include "app/ScreenHost.h"
#include "dialogs/GgDuelDialogs.h"
#include "dialogs/GgGameDialogs.h"
#include "rules/DuelRules.h"
#include "rules/Settings.h"
#include "tools/ggdev/DialogScreen.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Built before the offer that writes into it.
struct OfferAnswer {
    GuardianOffer offer;
};

// The offer's answer is printed when the offer is gone, as the story level reads it then.
class PrintedOffer : private OfferAnswer, public GgFrameManaDuel {
  public:
    explicit PrintedOffer(ScreenHost& host) : GgFrameManaDuel(host, offer) {}
    ~PrintedOffer() override {
        std::printf("guardian: %d %d\n", offer.guardianDuelAccepted, offer.guardianBigStake);
        std::fflush(stdout);
    }
};

} // namespace

std::unique_ptr<GgFrame> openDuelHelpDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameDuelHelp>(host);
}

std::unique_ptr<GgFrame> openExitDuelDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFrameExitConfirmDuel>(host, nullptr);
}

std::unique_ptr<GgFrame> openGuardianDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<PrintedOffer>(host);
}

std::unique_ptr<GgFrame> openDuelEndDialog(ScreenHost& host, const DevDialogValues values) {
    const bool won = values.empty() || values[0] == 0;
    return std::make_unique<GgFrameDuelEnd>(host, won, 200);
}

std::unique_ptr<GgFrame> openDuelIntroDialog(ScreenHost& host, DevDialogValues) {
    if (Profile* const profile = host.settings().current())
        profile->duelIntroShown |= 1;
    return std::make_unique<GgFameDuelIntro>(host);
}

std::unique_ptr<GgFrame> openPairPawsDialog(ScreenHost& host, DevDialogValues) {
    return std::make_unique<GgFramePairPaws>(host);
}

std::unique_ptr<GgFrame> openDuelStatsDialog(ScreenHost& host, DevDialogValues) {
    Profile* const profile = host.settings().current();
    if (profile && std::all_of(std::begin(profile->duelStats), std::end(profile->duelStats),
                               [](const int32_t count) { return count == 0; })) {
        constexpr int32_t Sample[DuelStatCount] = {14, 9, 27, 11, 6, 123};
        std::copy(std::begin(Sample), std::end(Sample), std::begin(profile->duelStats));
    }
    return std::make_unique<GgFrameDuelStats>(host);
}
