// The shared fillers of operations that have nothing to do in a class: a control that lets every event
// pass answers alwaysTrue from its handler; an update or draw with nothing to do calls doNothing.
#pragma once

template <typename Argument>
void doNothing(const Argument&) {}

template <typename Argument>
bool alwaysTrue(const Argument&) {
    return true;
}
