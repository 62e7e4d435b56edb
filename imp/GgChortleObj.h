// Chortle, the helper imp in the lower left corner of every board screen: he rises in, greets, fidgets
// while idle, talks in his speech bubble, cheers at good chains, explains what the pointer rests on and
// leads the tutorial and tip pages with the buttons in his bubble.
#pragma once

#include "imp/ImpBody.h"

#include <span>
#include <utility>

class GgChortleObj : public ImpBody {
  public:
    GgChortleObj(GgGame& game, RandomSource chance) : ImpBody(game, std::move(chance)) {}

    void update(float timeStep) override;
    // Never consumes.
    bool handleEvent(const Event& event) override;

    // The actions of the game modes; they take effect at the next update and draw.
    void appear();
    void greet();
    // A negative duration shows the bubble until it is closed.
    void say(TalkId message, float duration);
    void showTip(TalkId page, BubbleButton button);
    void showTutorialPage(TalkId page, float duration);
    void queueTip(TalkId page);
    void sayLevelWon();
    void sayLevelLost(bool noMoves);
    void sayPromotionComment();
    void reactSmallChain();
    void reactMediumChain();
    void reactBigChain();
    void sayStart();
    void showStartBubble();
    void wait();
    void endWait();
    void standReady(bool lively);
    void resetToIdle() override;
    void playSuperbVoice();
    void setupBonusRound();
    void riseIntoView();
    void sinkOutOfView();
    // The bonus round's start, and his dismay when it is lost.
    void playRoundStart();
    void sayOhOh();
    // Ends the page mode of the walkthrough's last page and lets the next tip out.
    void endPageMode();
    // A page still up gives way to what he says next: its button and its page go with it.
    void leavePage();

    // The page buttons, and what a page's end hands to the game.
    void finishPage(int result, bool keepTalking);
    void onBubbleYes();
    void onBubbleNo();
    void onBubbleContinue();

    void pickPokeReply();
    void pickPraise();
    void maybePickComment();

  private:
    void endSlide() override;
    void endPose() override;
    void pressPageButton(PageButton button);
    void talkInBubble(TalkId text, float duration);

    void updateBlink(float timeStep);
    void updateHover(float timeStep);
    void leaveHoverAreas(int x, int y);
    void updateBehaviour(float timeStep);
    void updateIdle(float timeStep);
    void updateIdleTimers(float timeStep);
    void updateTalking(float timeStep);
    void updateReady(float timeStep);
    void updateWaiting();
    void dispatchMessage();

    void handleRelease();
    void highlightButtons(int x, int y);
};

// The imp of every board screen that has him, for the screen's constructor.
std::unique_ptr<GgBoardImp> buildChortle(GgGame& game);
