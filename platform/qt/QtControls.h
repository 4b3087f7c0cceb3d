#pragma once
// The widgets that stand for the platform's controls where Qt has no ready one of the same
// behaviour: static controls a procedure paints on, an up-down control, a date-time picker that
// keeps a whole SYSTEMTIME while it shows only the date or only the time.
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <functional>

#include "platform/ports/Dialogs.h"

namespace qmx {

// Called after a static control has painted itself, with a canvas over it.
using PaintHook = std::function<void(DialogCanvas&)>;

class PaintedLabel : public QLabel {
public:
    PaintedLabel(QWidget* parent, PaintHook hook) : QLabel(parent), hook_(std::move(hook)) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintHook hook_;
};

class PaintedFrame : public QFrame {
public:
    PaintedFrame(QWidget* parent, PaintHook hook) : QFrame(parent), hook_(std::move(hook)) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintHook hook_;
};

// A progress bar that, once given a colour, fills its part flat in exactly that colour, as the
// platform's bar does (the style's own bar shades it).
class ColouredProgressBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;  // invalid: the style's bar
};

// Two arrows that step a position within a range; `changed` is called when the user steps it.
class UpDown : public QWidget {
public:
    UpDown(QWidget* parent, std::function<void()> changed);
    void setRange(int low, int high);
    void setPosition(int position);
    int position() const { return position_; }
    // One step up (1) or down (-1), as a click on an arrow does.
    void step(int delta);

private:

    QToolButton* up_;
    QToolButton* down_;
    int low_ = 0;
    int high_ = 100;
    int position_ = 0;
    std::function<void()> changed_;
};

// Shows the date (short date) or the time of its value; editing changes only those fields, as the
// platform's picker keeps the rest of the SYSTEMTIME it was given. `changed` follows a user's edit.
class DateTimePicker : public QDateTimeEdit {
public:
    DateTimePicker(QWidget* parent, bool showsTime, std::function<void()> changed);
    void setValue(const SYSTEMTIME& value);
    // A user's edit: the part of `value` the picker shows replaces its own.
    void edit(const SYSTEMTIME& value);
    const SYSTEMTIME& value() const { return value_; }

private:
    bool showsTime_;
    SYSTEMTIME value_;
};

}  // namespace qmx
