/*
 * Feeds the model to the free rule functions, stores the board that comes back and passes the
 * effects to the host in their listed order.
 */
#include "board/MatchBoard.h"

bool MatchBoard::apply(ChainOutcome outcome) {
    // The new board is stored before the effects go out, so a host that reads the model while
    // redrawing finds the cell's new state.
    model = outcome.board;
    for (const BoardEffect& effect : outcome.effects) {
        switch (effect.kind) {
        case BoardEffectKind::Sound:
            host.playBoardSound(effect.sound);
            break;
        case BoardEffectKind::RedrawCell:
            host.redrawCell(effect.col, effect.row, true);
            break;
        case BoardEffectKind::CollapseButton:
            host.setCollapseButtonActive(effect.active);
            break;
        }
    }
    return outcome.accepted;
}

bool MatchBoard::touchCell(const int row, const int col, const bool dragOnly) {
    if (!onBoard(row, col))
        return false;
    return apply(::touchCell(model, row, col, dragOnly));
}

void MatchBoard::setChainLength(const int length) {
    apply(::setChainLength(model, length));
}

void MatchBoard::clearChain() {
    apply(::clearChain(model));
}

bool MatchBoard::hasNoMoves() {
    const bool none = ::hasNoMoves(model);
    if (none)
        host.playBoardSound(BoardSound::NoMoves);
    return none;
}
