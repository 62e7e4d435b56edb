// The profile dialogs: "Manage Profiles" lists every profile and makes the chosen one current; from it
// the player creates, renames and deletes profiles in child dialogs that enforce the name rules, save the
// settings after every change and tell the list what changed.
#pragma once

#include "ui/GgFrame.h"

#include <string>

class GgCCheckBox;
class GgCInputBox;
class GgCProfileListBox;

class GgFrameProfiles : public GgFrame {
  public:
    explicit GgFrameProfiles(ScreenHost& host);

    void onControl(int notification, int controlId) override;
    void update(float timeStep) override;

    GgCProfileListBox* listBox() const { return list; }

  private:
    // The selection is already current and saved; with no profile there is nothing to leave with.
    bool closesOnEscape() const override;
    void closeWithSelection();

    GgCProfileListBox* list = nullptr;
};

// The two dialogs that take a name: the entry box, the messages of the name rules, Esc and Enter.
class GgNameDialog : public GgFrame {
  public:
    GgNameDialog(ScreenHost& host, GgFrame* parent, int rows, const char* title, int inputId);

    bool handleEvent(const Event& event) override;

    const std::string& enteredName() const { return name; }

  protected:
    // False when a name rule refused it (its message then shows).
    virtual bool applyName() = 0;
    // The entry box's answers, the cancel button's and the apply button's.
    void onNameControl(int notification, int controlId, int cancelId, int applyId);
    // Only once a profile exists: until then the message says why not.
    void closeIfAllowed(bool save);
    bool nameRefused();
    void tellParent(int notification) const;

    GgFrame* parent;
    GgCInputBox* input = nullptr;
    int32_t nameLength = 0;
    std::string name;
};

class GgFrameNewProfiles : public GgNameDialog {
  public:
    static constexpr int ShowTutorialsId = 123098;
    GgFrameNewProfiles(ScreenHost& host, GgFrame* parent);

    void onControl(int notification, int controlId) override;
    bool showTutorials() const;

  private:
    bool applyName() override;

    GgCCheckBox* tutorials = nullptr;
};

class GgFrameRename : public GgNameDialog {
  public:
    GgFrameRename(ScreenHost& host, GgFrame* parent);

    void onControl(int notification, int controlId) override;

  private:
    bool applyName() override;
};

class GgFrameConfirm : public GgFrame {
  public:
    GgFrameConfirm(ScreenHost& host, GgFrame* parent);

    void onControl(int notification, int controlId) override;

  private:
    GgFrame* parent;
};

// The short fading messages of the name rules, shown at the dialog's message line.
void showNameMessage(const GgFrame& dialog, const char* text);
