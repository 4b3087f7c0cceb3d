/*
 * Builds a QDialog from a dialog template and runs it for a dialog procedure. The constructor sets
 * the window flags, the font and its base units, then makes one widget per control template in
 * order, each placed at its rectangle converted to pixels. Every user action that a control
 * reports becomes a DialogMessage, passed synchronously to the procedure through deliver. runModal
 * sends the init message before the modal loop; end, called by the procedure, records the result
 * and leaves the loop. The DialogWindow methods find a control by id and act by its widget type,
 * doing nothing or answering empty, false or zero for an unknown id or a control of another kind.
 */
#include "platform/qt/QtDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "platform/qt/QtControls.h"
#include "platform/qt/QtPictures.h"

namespace qmx {

namespace {

// The wstring holds UTF-16 units, so text passes through without re-encoding; sizes count units,
// not characters.
QString qs(wstring_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }
wstring ws(const QString& text) { return wstring(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())); }
QRect qrect(const DialogRect& r) { return {r.x, r.y, r.width, r.height}; }
DialogRect drect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Marks a push button that shows its image instead of its text.
constexpr char bitmapButtonProperty[] = "qmx4BitmapButton";

// A template's point size at the platform's 96 dots per inch, in pixels (MulDiv rounding).
int pixelsOfPoints(int points) { return (points * 96 + 36) / 72; }

// The horizontal unit comes from the advance of the 52 letters and the vertical unit from the
// font's line height; every control rectangle is converted with these.
DialogBaseUnits baseUnitsOf(const QFont& font) {
    QFontMetrics metrics(font);
    return {averageCharWidth(metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))),
            metrics.height()};
}

QFont templateFont(const DialogTemplate& dialog) {
    QFont font(qs(dialog.fontName));  // names the platform lacks are substituted (QtUserInterface)
    // For example, the default of 8 points gives (768 + 36) / 72 = 11 pixels; adding 36, half of
    // 72, rounds to the nearest pixel instead of down.
    font.setPixelSize(pixelsOfPoints(dialog.fontPointSize > 0 ? dialog.fontPointSize : 8));
    return font;
}

}  // namespace

QtDialog::QtDialog(const DialogTemplate& dialog, QWidget* owner, DialogProc proc, void* param)
    : QDialog(owner), module_(dialog.module), proc_(std::move(proc)), param_(param), owner_(owner) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    // WS_CAPTION is two style bits, so both must be set for a title bar.
    if ((dialog.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (dialog.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(qs(dialog.caption));
    QFont font = templateFont(dialog);
    setFont(font);
    base_ = baseUnitsOf(font);
    // The template gives only the size; the position is left to Qt or to the procedure through
    // moveTo.
    setFixedSize(qrect(toPixels({0, 0, dialog.width, dialog.height}, base_)).size());
    // Template order matters: it decides the radio groups and which of two controls with the same
    // id keeps it.
    for (const ControlTemplate& control : dialog.controls) addControl(control);
}

void QtDialog::addControl(const ControlTemplate& c) {
    int id = c.id;
    // Each control gets callbacks that carry its id, so the procedure learns which control sent a
    // message.
    auto command = [this, id](int notification) { deliver({DialogEvent::command, id, notification}); };
    auto paint = [this, id](DialogCanvas& canvas) { deliver({DialogEvent::paint, id, 0, nullptr, &canvas}); };
    QString text = qs(c.text);
    QWidget* widget = nullptr;
    // Stays 0 for any control that is not an automatic radio button; it is stored in lastRadioRun_
    // after the switch, so such a control ends the current run.
    int radioRun = 0;
    switch (c.kind) {
    case ControlKind::leftText:
    case ControlKind::centredText:
    case ControlKind::bitmap: {
        auto* label = new PaintedLabel(this, paint);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop | (c.kind == ControlKind::centredText ? Qt::AlignHCenter : Qt::AlignLeft));
        if (c.kind != ControlKind::bitmap) label->setText(text);
        widget = label;
        break;
    }
    case ControlKind::groupBox: {
        auto* group = new QGroupBox(text, this);
        // The platform draws the title on the frame's top line, so the frame fills the template's
        // rectangle from half a line below its top.
        group->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
                                            "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
        widget = group;
        break;
    }
    case ControlKind::frame: {
        auto* frame = new PaintedFrame(this, paint);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        widget = frame;
        break;
    }
    case ControlKind::pushButton: {
        auto* button = new QPushButton(c.style & ControlStyle::bitmapButton ? QString() : text, this);
        if (c.style & ControlStyle::bitmapButton) {
            // The platform shows only the image: the text names the button for tools and tips.
            button->setProperty(bitmapButtonProperty, true);
            button->setToolTip(text);
            button->setAccessibleName(text);
        }
        // Without this, a focused button would become the default for Enter; only the template's
        // default button is one.
        button->setAutoDefault(false);
        button->setDefault(c.style & ControlStyle::defaultButton);
        connect(button, &QPushButton::clicked, this, [command] { command(BN_CLICKED); });
        widget = button;
        break;
    }
    case ControlKind::checkBox: {
        auto* box = new QCheckBox(text, this);
        connect(box, &QCheckBox::clicked, this, [command] { command(BN_CLICKED); });
        widget = box;
        break;
    }
    case ControlKind::radioButton: {
        auto* radio = new QRadioButton(text, this);
        radio->setAutoExclusive(false);  // groups follow the template, below
        if (c.style & ControlStyle::autoRadio) {
            // A run of automatic radio buttons is one group: a click selects one and clears the rest.
            radioRun = lastRadioRun_ ? lastRadioRun_ : ++radioRuns_;
            connect(radio, &QRadioButton::clicked, this, [this, id, radioRun, command] {
                // Qt has already toggled the clicked button (a click on a checked one clears it);
                // this loop checks it again and clears every other button of the run.
                for (auto& [otherId, other] : controls_)
                    if (other.radioRun == radioRun) static_cast<QRadioButton*>(other.widget)->setChecked(otherId == id);
                command(BN_CLICKED);
            });
        } else {
            // A plain radio button keeps its state on a click; its procedure sets it.
            connect(radio, &QRadioButton::clicked, this, [radio, command] {
                // Qt toggled it on the click; toggling it back restores its state before the
                // command is delivered.
                radio->setChecked(!radio->isChecked());
                command(BN_CLICKED);
            });
        }
        widget = radio;
        break;
    }
    case ControlKind::edit: {
        auto* edit = new QLineEdit(text, this);
        if (c.style & ControlStyle::digitsOnly)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        // textChanged also fires for text set by the program (setText, userType), so those changes
        // deliver EN_CHANGE too.
        connect(edit, &QLineEdit::textChanged, this, [command] { command(EN_CHANGE); });
        widget = edit;
        break;
    }
    case ControlKind::upDown:
        widget = new UpDown(this, [this, id] { deliver({DialogEvent::scroll, id}); });
        break;
    case ControlKind::progressBar: {
        auto* bar = new ColouredProgressBar(this);
        bar->setOrientation(c.style & ControlStyle::vertical ? Qt::Vertical : Qt::Horizontal);
        bar->setTextVisible(false);
        // A new bar starts at 0 in a range of 0 to 100 until the procedure sets its range and
        // position.
        bar->setRange(0, 100);
        bar->setValue(0);
        widget = bar;
        break;
    }
    case ControlKind::dateTimePicker:
        widget = new DateTimePicker(this, c.style & ControlStyle::timeFormat, [this, id] { deliver({DialogEvent::dateTimeChange, id}); });
        break;
    }
    lastRadioRun_ = radioRun;
    // The control is placed before its picture is loaded, because showPicture resizes a bitmap
    // static from this top-left corner.
    widget->setGeometry(qrect(toPixels(c.rect, base_)));
    if (c.style & ControlStyle::hidden) widget->hide();
    if (c.style & ControlStyle::disabled) widget->setEnabled(false);
    controls_.emplace(id, Control{c.kind, widget, radioRun});  // controls without an id (-1) share it: the first keeps it
    // A picture that fails to load leaves the control without one and reports nothing.
    if (c.imageId != 0) {
        QPixmap picture = loadBitmap(module_, c.imageId);
        if (!picture.isNull()) showPicture(widget, c.kind, picture);
    }
}

void QtDialog::showPicture(QWidget* widget, ControlKind kind, const QPixmap& picture) {
    if (kind == ControlKind::pushButton) {
        auto* button = static_cast<QPushButton*>(widget);
        button->setIcon(QIcon(picture));
        button->setIconSize(picture.size());
    } else {
        // A bitmap static takes the size of its picture and keeps its top left corner.
        static_cast<QLabel*>(widget)->setPixmap(picture);
        if (!picture.isNull()) widget->resize(picture.size());
    }
}

std::intptr_t QtDialog::runModal(const std::function<void(QtDialog&)>& whenShown) {
    // The platform's window is made first, so a procedure that places the dialog while opening it
    // sees its frame in windowRect.
    winId();
    // The init message carries the param given to the constructor.
    deliver({DialogEvent::init, 0, 0, param_});
    if (ended_) return result_;  // ended while opening: never shown
    running_ = true;
    // A single shot at 0 runs once exec's event loop is running, that is, after the dialog is
    // shown.
    if (whenShown) QTimer::singleShot(0, this, [this, whenShown] { whenShown(*this); });
    // The return code of exec is ignored; end stores the result in result_, which holds any
    // intptr_t, whereas done takes an int.
    exec();
    running_ = false;
    ended_ = true;
    return result_;
}

QWidget* QtDialog::control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.widget;
}

QtDialog::Control* QtDialog::find(int id) {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

// Messages go straight to the procedure on the caller's stack, so a procedure that calls back into
// the dialog, even end, runs inside this call.
void QtDialog::deliver(const DialogMessage& message) { proc_(*this, message); }

void QtDialog::userClick(int id) {
    if (auto* button = qobject_cast<QAbstractButton*>(control(id))) button->click();  // a disabled one ignores it
}

void QtDialog::userSetDateTime(int id, const SYSTEMTIME& value) {
    // dynamic_cast rather than qobject_cast: these classes declare no Q_OBJECT, so qobject_cast
    // could not tell them from their Qt base.
    auto* picker = dynamic_cast<DateTimePicker*>(control(id));
    // A disabled picker ignores the edit, as it would ignore a user.
    if (picker && picker->isEnabled()) picker->edit(value);
}

void QtDialog::userType(int id, wstring_view text) {
    auto* edit = qobject_cast<QLineEdit*>(control(id));
    if (!edit || !edit->isEnabled()) return;
    // The whole text replaced by what is typed; an edit that takes digits only refuses the rest.
    edit->selectAll();
    // Empty text deletes the selection and so empties the field.
    if (text.empty()) edit->del();
    else edit->insert(qs(text));
}

void QtDialog::userStep(int id, int delta) {
    auto* upDown = dynamic_cast<UpDown*>(control(id));
    if (upDown && upDown->isEnabled()) upDown->step(delta);
}

void QtDialog::userPressEscape() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // QDialog answers Escape by calling reject, which here delivers IDCANCEL instead of closing.
    QApplication::sendEvent(this, &press);
}

// The dialog is not closed here; it stays open until the procedure calls end.
void QtDialog::reject() { deliver({DialogEvent::command, IDCANCEL, BN_CLICKED}); }

void QtDialog::closeEvent(QCloseEvent* event) {
    event->ignore();  // the procedure decides: the close box is the cancel command
    // After end, the close is ignored as well.
    if (!ended_) reject();
}

void QtDialog::setCaption(wstring_view text) { setWindowTitle(qs(text)); }

void QtDialog::setText(int id, wstring_view text) {
    Control* c = find(id);
    if (!c) return;
    QString t = qs(text);
    // Checked first because a bitmap button is also a QAbstractButton, but its text lives in the
    // tool tip and accessible name and must not appear on it.
    if (c->widget->property(bitmapButtonProperty).toBool()) {
        c->widget->setToolTip(t);
        c->widget->setAccessibleName(t);
    } else if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) button->setText(t);
    else if (auto* label = qobject_cast<QLabel*>(c->widget)) label->setText(t);
    else if (auto* group = qobject_cast<QGroupBox*>(c->widget)) group->setTitle(t);
    else if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) edit->setText(t);
}

// Uses the same order of checks as setText, so text reads back what setText stored.
wstring QtDialog::text(int id) {
    Control* c = find(id);
    if (!c) return {};
    if (c->widget->property(bitmapButtonProperty).toBool()) return ws(c->widget->accessibleName());
    if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) return ws(button->text());
    if (auto* label = qobject_cast<QLabel*>(c->widget)) return ws(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(c->widget)) return ws(group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) return ws(edit->text());
    return {};
}

void QtDialog::selectText(int id, int start, int end) {
    auto* edit = qobject_cast<QLineEdit*>(control(id));
    if (!edit) return;
    // Equal ends put the caret at start with nothing selected; otherwise end - start characters
    // from start are selected.
    if (start == end) edit->setCursorPosition(start);
    else edit->setSelection(start, end - start);
}

void QtDialog::setChecked(int id, bool checked) {
    // Push buttons are not checkable, so this leaves them alone.
    if (auto* button = qobject_cast<QAbstractButton*>(control(id)); button && button->isCheckable()) button->setChecked(checked);
}

bool QtDialog::isChecked(int id) {
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    return button && button->isChecked();
}

void QtDialog::enable(int id, bool enabled) {
    if (QWidget* w = control(id)) w->setEnabled(enabled);
}

bool QtDialog::isEnabled(int id) {
    QWidget* w = control(id);
    return w && w->isEnabled();
}

void QtDialog::show(int id, bool shown) {
    if (QWidget* w = control(id)) w->setVisible(shown);
}

bool QtDialog::isShown(int id) {
    QWidget* w = control(id);
    // isHidden reflects the control's own state, so the answer holds before the dialog is shown,
    // when isVisible would be false for every control.
    return w && !w->isHidden();
}

void QtDialog::setRange(int id, int low, int high) {
    QWidget* w = control(id);
    // Progress bars are found with qobject_cast and the up-down with dynamic_cast; other widgets
    // are ignored.
    if (auto* bar = qobject_cast<QProgressBar*>(w)) bar->setRange(low, high);
    else if (auto* upDown = dynamic_cast<UpDown*>(w)) upDown->setRange(low, high);
}

void QtDialog::setPosition(int id, int position) {
    QWidget* w = control(id);
    // A bar holds a position outside its range at the nearest end, as the platform's bar does.
    if (auto* bar = qobject_cast<QProgressBar*>(w)) bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    else if (auto* upDown = dynamic_cast<UpDown*>(w)) upDown->setPosition(position);
}

int QtDialog::position(int id) {
    QWidget* w = control(id);
    if (auto* bar = qobject_cast<QProgressBar*>(w)) return bar->value();
    if (auto* upDown = dynamic_cast<UpDown*>(w)) return upDown->position();
    // Zero for an unknown id or for a control that holds no position.
    return 0;
}

void QtDialog::setBarColour(int id, std::uint32_t colour) {
    if (auto* bar = dynamic_cast<ColouredProgressBar*>(control(id)))
        bar->setColour(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

void QtDialog::setDateTime(int id, const SYSTEMTIME& value) {
    if (auto* picker = dynamic_cast<DateTimePicker*>(control(id))) picker->setValue(value);
}

SYSTEMTIME QtDialog::dateTime(int id) {
    auto* picker = dynamic_cast<DateTimePicker*>(control(id));
    // A value-initialised SYSTEMTIME for an unknown id or another kind of control.
    return picker ? picker->value() : SYSTEMTIME{};
}

bool QtDialog::setBitmap(int id, int bitmapId) {
    Control* c = find(id);
    if (!c) return false;
    QPixmap picture = loadBitmap(module_, bitmapId);
    // A failed load keeps the old picture and answers false.
    if (picture.isNull()) return false;
    showPicture(c->widget, c->kind, picture);
    return true;
}

bool QtDialog::setBitmapFile(int id, wstring_view path) {
    Control* c = find(id);
    if (!c) return false;
    QPixmap picture = loadBitmapFile(path);
    showPicture(c->widget, c->kind, picture);  // a null picture takes the old one away
    return !picture.isNull();
}

bool QtDialog::setIcon(int iconId) {
    // The icon is loaded at the style's large icon size.
    int size = style()->pixelMetric(QStyle::PM_LargeIconSize);
    QPixmap picture = loadIcon(module_, iconId, QSize(size, size));
    if (picture.isNull()) return false;
    setWindowIcon(QIcon(picture));
    return true;
}

void QtDialog::redraw(int id) {
    if (QWidget* w = control(id)) w->update();
}

void QtDialog::sendCommand(int id, int notification) { deliver({DialogEvent::command, id, notification}); }

// The frame geometry includes the title bar and borders, which is why runModal creates the native
// window before init.
DialogRect QtDialog::windowRect() { return drect(frameGeometry()); }

void QtDialog::moveTo(int x, int y) { move(x, y); }

DialogRect QtDialog::desktopRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // An empty rect when there is no screen.
    return screen ? drect(screen->geometry()) : DialogRect{};
}

// Uses the owner's top-level window, not the owner widget itself, so a dialog owned by a child
// widget is placed against the whole window.
DialogRect QtDialog::ownerRect() { return owner_ ? drect(owner_->window()->frameGeometry()) : desktopRect(); }

void QtDialog::end(std::intptr_t result) {
    result_ = result;
    ended_ = true;
    // During init the loop is not running yet; runModal then sees ended_ and returns without
    // calling exec.
    if (running_) done(0);
}

}  // namespace qmx
