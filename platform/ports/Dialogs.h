#pragma once
// Dialog port: modal dialogs built from dialog templates and driven by dialog procedures, the way
// the suite's dialogs have always been described. A module keeps its templates as data (the
// resource tables of its dialogs); its procedure receives the dialog's messages and acts on the
// controls by id through the DialogWindow it is handed.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ports/Drawing.h"
#include "platform/ports/MessageBox.h"
#include "platform/ports/Port.h"
#include "platform/ports/SystemTime.h"
#include "platform/ports/Text.h"

namespace qmx {

// A rectangle in dialog units (template positions) or in pixels (screen positions).
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DialogRect&) const = default;
};

// Window styles of a dialog template (the platform's values).
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t DS_SETFONT = 0x00000040;
constexpr std::uint32_t DS_MODALFRAME = 0x00000080;
constexpr std::uint32_t DS_SHELLFONT = 0x00000048;  // DS_SETFONT | DS_FIXEDSYS
constexpr std::uint32_t DS_CONTROL = 0x00000400;

// The kinds of control a template may hold.
enum class ControlKind {
    leftText,        // static text, left-aligned, wrapping
    centredText,     // static text, centred, wrapping
    groupBox,        // a titled frame around other controls
    frame,           // an empty sunken frame (a place to paint in)
    bitmap,          // a static that shows an image, sized to the image
    pushButton,      // see defaultButton, bitmapButton
    checkBox,        // automatic: a click toggles it
    radioButton,     // see autoRadio
    edit,            // one line of text; see digitsOnly, autoHScroll
    upDown,          // a pair of arrows that steps a position within a range
    progressBar,     // see vertical, smooth
    dateTimePicker,  // see shortDate, timeFormat
};

// Control styles (bits; each applies to the kinds named).
namespace ControlStyle {
constexpr std::uint32_t hidden = 0x0001;         // any kind: not shown at opening
constexpr std::uint32_t disabled = 0x0002;       // any kind: disabled at opening
constexpr std::uint32_t defaultButton = 0x0004;  // push button: answers the Enter key
constexpr std::uint32_t bitmapButton = 0x0008;   // push button: shows its image instead of text
constexpr std::uint32_t autoRadio = 0x0010;      // radio button: a click selects it and clears the others of its run
constexpr std::uint32_t digitsOnly = 0x0020;     // edit: only the digits 0 to 9 can be typed
constexpr std::uint32_t autoHScroll = 0x0040;    // edit: text scrolls sideways as it is typed
constexpr std::uint32_t arrowKeys = 0x0080;      // up-down: the arrow keys step it
constexpr std::uint32_t vertical = 0x0100;       // progress bar: fills from the bottom up
constexpr std::uint32_t smooth = 0x0200;         // progress bar: one solid bar, no blocks
constexpr std::uint32_t shortDate = 0x0400;      // date-time picker: shows the date
constexpr std::uint32_t timeFormat = 0x0800;     // date-time picker: shows the time
constexpr std::uint32_t rightAlign = 0x1000;     // date-time picker: its calendar opens right-aligned
}  // namespace ControlStyle

// One control of a template. Positions and sizes are in dialog units.
struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::leftText;
    DialogRect rect;
    wstring text;
    std::uint32_t style = 0;
    int imageId = 0;  // bitmap static or bitmap button: the bitmap shown at opening (0: none)
};

// One dialog resource. `module` names the resources' owner: images are looked up in its pictures.
struct DialogTemplate {
    wstring module;
    int id = 0;         // a numbered resource
    wstring name;       // or a named one (then id is 0)
    int width = 0;      // dialog units
    int height = 0;
    wstring caption;
    wstring fontName;
    int fontPointSize = 8;
    std::uint32_t style = 0;  // WS_* and DS_* values
    // One dialog of this kind open at a time in the process: while one is open, runDialog answers
    // -1 for another without showing it.
    bool oneAtATime = false;
    std::vector<ControlTemplate> controls;
};

// What a procedure is told.
enum class DialogEvent {
    init,            // before the dialog is first shown; `param` is the creation parameter
    command,         // a control's notification: `control` and `notification` (BN_CLICKED, EN_CHANGE);
                     // the Esc key and the close box send the command IDCANCEL, as on the platform
    dateTimeChange,  // a date-time picker's value was changed by the user: `control`
    scroll,          // an up-down control's position was changed by the user: `control`
    paint,           // a static control or frame was painted: `control`, `canvas` to paint over it
};

// Notification codes of a command (the platform's values).
constexpr int BN_CLICKED = 0;
constexpr int EN_CHANGE = 0x0300;

// Painting inside a control, in its own pixel coordinates.
class QMX4_EXPORT DialogCanvas {
public:
    virtual ~DialogCanvas() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Fills with a colour value 0x00BBGGRR.
    virtual void fillRect(const DialogRect& rect, std::uint32_t colour) = 0;
    // A device context over the control for the drawing port's calls (a chart preview), in MM_TEXT
    // pixels of the control; valid until the paint event returns.
    virtual DrawingContext& drawing() = 0;
};

struct DialogMessage {
    DialogEvent event = DialogEvent::init;
    int control = 0;
    int notification = 0;
    void* param = nullptr;
    DialogCanvas* canvas = nullptr;
};

// An open dialog as its procedure sees it. Control ids that the template does not hold are ignored
// (reads answer empty, false or zero), as the platform does for a missing control.
class QMX4_EXPORT DialogWindow {
public:
    virtual ~DialogWindow() = default;

    // The dialog itself, e.g. as the owner of a message box.
    virtual WindowHandle handle() = 0;

    virtual void setCaption(wstring_view text) = 0;
    virtual void setText(int control, wstring_view text) = 0;
    virtual wstring text(int control) = 0;
    // Edits: selects the characters from `start` to `end` (both 0: the caret at the start).
    virtual void selectText(int control, int start, int end) = 0;

    // Check boxes and radio buttons.
    virtual void setChecked(int control, bool checked) = 0;
    virtual bool isChecked(int control) = 0;

    virtual void enable(int control, bool enabled) = 0;
    virtual bool isEnabled(int control) = 0;
    virtual void show(int control, bool shown) = 0;
    virtual bool isShown(int control) = 0;

    // Progress bars (the colour is a value 0x00BBGGRR) and up-down controls.
    virtual void setRange(int control, int low, int high) = 0;
    virtual void setPosition(int control, int position) = 0;
    virtual int position(int control) = 0;
    virtual void setBarColour(int control, std::uint32_t colour) = 0;

    // Date-time pickers. The value read back carries the day of the week.
    virtual void setDateTime(int control, const SYSTEMTIME& value) = 0;
    virtual SYSTEMTIME dateTime(int control) = 0;

    // A bitmap of the template's module on a bitmap static or bitmap button, at its own size; the
    // dialog's window icon. False (the control stays as it was) when the picture does not exist.
    virtual bool setBitmap(int control, int bitmapId) = 0;
    virtual bool setIcon(int iconId) = 0;
    // A bitmap file (BMP) on a bitmap static or bitmap button, at its own size. When the file cannot
    // be read as a bitmap the control is left without a picture, and the answer is false.
    virtual bool setBitmapFile(int control, wstring_view path) = 0;

    // Asks for a control to be painted again (a paint event follows).
    virtual void redraw(int control) = 0;
    // Delivers a command to the procedure at once, as if the control had sent it.
    virtual void sendCommand(int control, int notification = BN_CLICKED) = 0;

    // Screen rectangles in pixels: the dialog's window (frame included), the desktop, and the
    // owner's window (the desktop when the dialog has no owner).
    virtual DialogRect windowRect() = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual DialogRect desktopRect() = 0;
    virtual DialogRect ownerRect() = 0;

    // Closes the dialog; runDialog answers `result`.
    virtual void end(std::intptr_t result) = 0;
};

// A dialog procedure. It answers true when it handled the message itself, false to leave the
// platform's default handling. It carries the open dialog's state itself (a page object it calls,
// captured values): the adapter holds its own copy from opening to end, so no procedure keeps
// state in static storage and each open dialog has its own.
using DialogProc = std::function<bool(DialogWindow& dialog, const DialogMessage& message)>;

class QMX4_EXPORT Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows the dialog modally over `owner` (null: no owner) until its procedure ends it; answers
    // the result given to end, or -1 when the dialog cannot be shown.
    virtual std::intptr_t run(const DialogTemplate& dialog, WindowHandle owner, DialogProc proc, void* param) = 0;
    // The common colour picker, fully opened over `owner`, starting from `colour` (0x00BBGGRR).
    // True, with the chosen colour in `colour`, when the user confirms; false leaves it as it was.
    virtual bool chooseColour(WindowHandle owner, std::uint32_t& colour) = 0;
};

using DialogsPort = PortSlot<Dialogs>;

// Runs a modal dialog through the current adapter, after keeping a template marked `oneAtATime`
// from opening twice.
QMX4_EXPORT std::intptr_t runDialog(const DialogTemplate& dialog, WindowHandle owner, DialogProc proc, void* param);
// Opens the colour picker through the current adapter.
QMX4_EXPORT bool chooseColour(WindowHandle owner, std::uint32_t& colour);

}  // namespace qmx

QMX4_DECLARE_PORT(qmx::Dialogs)
