#include "platform/qt/QtControls.h"

#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "platform/qt/QtPainterContext.h"

namespace qmx {

namespace {

// A canvas that lasts one paint event: its QPainter opens on the widget when the canvas is made
// and ends when it is destroyed, so it must be made inside paintEvent and must not outlive it.
class PainterCanvas : public DialogCanvas {
public:
    explicit PainterCanvas(QWidget* widget) : widget_(widget), painter_(widget) {}
    int width() const override { return widget_->width(); }
    int height() const override { return widget_->height(); }
    void fillRect(const DialogRect& r, std::uint32_t colour) override {
        painter_.fillRect(r.x, r.y, r.width, r.height, QtPainterContext::toQColor(colour));
    }
    DrawingContext& drawing() override {
        if (!context_) context_.emplace(&painter_);  // made on first use: most paints only fill
        return *context_;
    }

private:
    QWidget* widget_;
    QPainter painter_;
    std::optional<QtPainterContext> context_;
};

// The fields are read as UTC; impossible fields, such as a month of 13, give an invalid QDateTime,
// which the callers check.
QDateTime toQt(const SYSTEMTIME& t) {
    return QDateTime(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds), Qt::UTC);
}

SYSTEMTIME fromQt(const QDateTime& dt) {
    SYSTEMTIME t;
    QDate d = dt.date();
    QTime time = dt.time();
    t.wYear = static_cast<std::uint16_t>(d.year());
    t.wMonth = static_cast<std::uint16_t>(d.month());
    t.wDay = static_cast<std::uint16_t>(d.day());
    // Qt numbers Monday 1 to Sunday 7; the remainder puts Sunday at 0 and keeps Monday to Saturday
    // at 1 to 6, the SYSTEMTIME numbering.
    t.wDayOfWeek = static_cast<std::uint16_t>(d.dayOfWeek() % 7);
    t.wHour = static_cast<std::uint16_t>(time.hour());
    t.wMinute = static_cast<std::uint16_t>(time.minute());
    t.wSecond = static_cast<std::uint16_t>(time.second());
    t.wMilliseconds = static_cast<std::uint16_t>(time.msec());
    return t;
}

// The locale's short date, with the year in full so that editing it never jumps a century.
QString shortDateFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // For example "M/d/yy" becomes "M/d/yyyy"; a format that already holds "yyyy" is left alone,
    // since replacing would give eight y's.
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

}  // namespace

// The base class paints first, so what the hook draws lies on top of the label, and the canvas's
// painter ends when the function returns.
void PaintedLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    PainterCanvas canvas(this);
    hook_(canvas);
}

void PaintedFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    PainterCanvas canvas(this);
    hook_(canvas);
}

void ColouredProgressBar::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

// An invalid colour, the default, leaves all the painting to the style.
void ColouredProgressBar::paintEvent(QPaintEvent* event) {
    if (!colour_.isValid()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &painter, this);
    // Computed in long long so that a range such as INT_MIN to INT_MAX overflows neither here nor
    // in the products below; an empty or inverted range shows only the groove.
    const long long span = static_cast<long long>(maximum()) - minimum();
    if (span <= 0) return;
    // Inside the groove's one-pixel frame, from the bottom up (vertical) or from the left.
    QRect inside = rect().adjusted(1, 1, -1, -1);
    const long long done = static_cast<long long>(value()) - minimum();
    if (orientation() == Qt::Vertical) {
        // For example, with a range of 0 to 100, a value of 25 and an inside 98 pixels high, the
        // fill is 98*25/100 = 24 pixels, ending at the bottom edge (bottom() is the last row,
        // hence the +1).
        int height = static_cast<int>(inside.height() * done / span);
        painter.fillRect(inside.left(), inside.bottom() + 1 - height, inside.width(), height, colour_);
    } else {
        painter.fillRect(inside.left(), inside.top(), static_cast<int>(inside.width() * done / span), inside.height(), colour_);
    }
}

UpDown::UpDown(QWidget* parent, std::function<void()> changed)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)), changed_(std::move(changed)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Auto-repeat makes a held arrow click again and again, and each click is one step.
    for (auto* button : {up_, down_}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setAutoRepeat(true);
        layout->addWidget(button);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setRange(int low, int high) {
    low_ = low;
    high_ = high;
    // Re-clamps the current position to the new range without calling changed.
    setPosition(position_);
}

void UpDown::setPosition(int position) {
    // Either order of bounds is accepted: the position is clamped between the smaller and the
    // larger.
    position_ = std::clamp(position, std::min(low_, high_), std::max(low_, high_));
}

void UpDown::step(int delta) {
    int before = position_;
    // With an inverted range (low above high) the up arrow steps toward low; for example, with a
    // range of 10 to 0 at 5, up gives 4. At an end the clamp keeps the position, and changed is
    // not called.
    setPosition(position_ + (low_ <= high_ ? delta : -delta));
    if (position_ != before) changed_();
}

DateTimePicker::DateTimePicker(QWidget* parent, bool showsTime, std::function<void()> changed)
    : QDateTimeEdit(parent), showsTime_(showsTime) {
    setTimeSpec(Qt::UTC);
    setDisplayFormat(showsTime ? QStringLiteral("HH:mm:ss") : shortDateFormat());
    setCalendarPopup(!showsTime);
    // This runs before the connection exists, so the initial value never reaches changed.
    setValue(fromQt(QDateTime::currentDateTimeUtc()));
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this, changed = std::move(changed)](const QDateTime& edited) {
        SYSTEMTIME shown = fromQt(edited);
        // Only the shown fields are copied from the edit; the others, milliseconds included, stay
        // as setValue left them.
        if (showsTime_) {
            value_.wHour = shown.wHour;
            value_.wMinute = shown.wMinute;
            value_.wSecond = shown.wSecond;
        } else {
            value_.wYear = shown.wYear;
            value_.wMonth = shown.wMonth;
            value_.wDay = shown.wDay;
            value_.wDayOfWeek = shown.wDayOfWeek;
        }
        changed();
    });
}

void DateTimePicker::setValue(const SYSTEMTIME& value) {
    QDateTime dt = toQt(value);
    if (!dt.isValid()) return;  // the platform refuses a value that is no date
    // The round trip through QDateTime normalises the kept value, for example by recomputing the
    // day of the week from the date.
    value_ = fromQt(dt);
    QSignalBlocker quiet(this);  // a value set by the program is no user's change
    setDateTime(dt);
}

void DateTimePicker::edit(const SYSTEMTIME& value) {
    QDateTime edited = toQt(value);
    if (!edited.isValid()) return;
    QDateTime now = dateTime();
    // The other half comes from what is shown now; setDateTime is not blocked here, so a change
    // goes through the dateTimeChanged handler into value_ and then to changed.
    setDateTime(showsTime_ ? QDateTime(now.date(), edited.time(), Qt::UTC) : QDateTime(edited.date(), now.time(), Qt::UTC));
}

}  // namespace qmx
