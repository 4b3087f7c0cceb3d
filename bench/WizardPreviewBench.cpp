// The wizard's live chart preview, 300 × 400 pixels with its 225 labelled tiles: drawn by
// ColorChart through the Qt painter context, against a bare QPainter loop that draws the same
// rectangles and texts at the same places with the same colours and font, in one run.
//   wizard_preview_bench [FRAMES]      (200 by default)
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "ColorChart.h"
#include "platform/embedded/EmbeddedMachine.h"
#include "platform/qt/QtPainterContext.h"
#include "platform/qt/QtUserInterface.h"

using namespace qmx;

namespace {

constexpr int width = 300, height = 400;
constexpr std::uint32_t start = rgb(214, 96, 42);
constexpr int blockColumn[9] = {0, 5, 10, 0, 5, 10, 0, 5, 10};
constexpr int blockRow[9] = {0, 0, 0, 5, 5, 5, 10, 10, 10};

void throughContext(QImage& image) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    QtPainterContext dc(&painter);
    ColorChart chart;
    chart.PrintColorChart(start, 2, 1, dc, nullptr, nullptr, width, height);
}

// The same page by hand: the layout of a 300 × 400 preview (tiles 17 × 17, pitches 19 and 24,
// margins 8 and 9, name font 3 and label font 2 pixels high), each tile's colour and label.
void bareLoop(QImage& image) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    QFont label(QStringLiteral("Times New Roman"));
    label.setStyleHint(QFont::Serif);
    label.setPixelSize(2);
    const double ascent = QFontMetricsF(label, &image).ascent();
    for (int block = 0; block < 9; ++block)
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column) {
                std::uint32_t c = ColorChart::tileColor(start, 2, 1, block, row, column);
                QColor colour(redOf(c), greenOf(c), blueOf(c));
                int x = 8 + (blockColumn[block] + column) * 19, y = 9 + 3 + (blockRow[block] + row) * 24;
                painter.setPen(QPen(colour, 1));
                painter.setBrush(colour);
                painter.drawRect(QRectF(x + 0.5, y + 0.5, 16, 16));
                painter.setFont(label);
                painter.setPen(QColor(20, 21, 20));
                painter.drawText(QPointF(x, y - 3 + 17 + 3 + 2 + ascent),
                                 QString::asprintf("R: %d G: %d B: %d", redOf(c), greenOf(c), blueOf(c)));
            }
}

double msPerFrame(const std::function<void(QImage&)>& draw, int frames) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int i = 0; i < 10; ++i) draw(image);  // warm: fonts loaded, caches filled
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) draw(image);
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
    return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 200;
    if (frames <= 0) frames = 200;
    EmbeddedMachine machine(StdioDiagnostics::Mode::silent);
    QtUserInterface screen(QtUserInterface::Screen::offscreen);
    // Alternated, so that both see the same machine load.
    double context = 0, bare = 0;
    for (int round = 0; round < 3; ++round) {
        context += msPerFrame(throughContext, frames);
        bare += msPerFrame(bareLoop, frames);
    }
    context /= 3;
    bare /= 3;
    std::printf("wizard preview %dx%d, 225 tiles with labels, %d frames x 3 rounds\n", width, height, frames);
    std::printf("  ColorChart through QtPainterContext  %7.3f ms/frame\n", context);
    std::printf("  bare QPainter loop                   %7.3f ms/frame\n", bare);
    std::printf("  ratio                                %7.2f (goals: < 16 ms a frame, <= 1.2 x the bare loop)\n", context / bare);
    return 0;
}
