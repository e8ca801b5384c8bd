// One full repaint of the board window with every sprite shown and all the
// strength labels: the work the battle screen does after each event and
// timer tick when the whole board is exposed.

#include "battle/board.h"
#include "battle/roster.h"
#include "screens/board_view.h"
#include "toolkit/screen_scale.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using kordevan::Board;
using kordevan::BoardView;

QImage terrain()
{
    QImage picture(1000, 550, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(60 + x % 90, 110 + y % 80, 40 + (x ^ y) % 50));
    return picture;
}

// A figure on a white key colour, like the sprite bitmaps.
QImage figure(int seed)
{
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv(seed * 37 % 360, 200, 180));
    painter.drawEllipse(8, 6, 44, 50);
    return picture;
}

struct Scene {
    Board board;
    std::unique_ptr<BoardView> view;

    Scene()
    {
        view = std::make_unique<BoardView>(board);
        view->setBoardPicture(terrain());
        for (int image = kordevan::kFirstBoardSprite; image <= kordevan::kLastBoardSprite; ++image) {
            const int i = image - kordevan::kFirstBoardSprite;
            board.place(image, (i % 16) * 60 + ((i / 16) % 2) * 30, (i / 16) * 90);
            board.setVisible(image, true);
            view->setSpritePicture(image, figure(image));
        }
        for (const kordevan::UnitRow& row : kordevan::kRoster) {
            const kordevan::Sprite& unit = board.sprite(row.image);
            board.placeLabel(row.label, unit.left + kordevan::rulesOf(row.side).labelDx, unit.top + kordevan::kLabelDy);
            board.setCaption(row.label, "10");
        }
    }
};

Scene& scene()
{
    static Scene s;
    return s;
}

void BM_FullRepaint(benchmark::State& state)
{
    BoardView& view = *scene().view;
    QImage target(BoardView::kWidth, BoardView::kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        view.paintBoard(painter, target.rect());
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// The same through QWidget::render, as the backing store sees it.
void BM_FullRepaintRender(benchmark::State& state)
{
    BoardView& view = *scene().view;
    QImage target(BoardView::kWidth, BoardView::kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_FullRepaintRender)->Unit(benchmark::kMicrosecond);

// The full repaint on a larger screen whose size was not changed: the view
// drawn at the scale that fills 1920x1080 (1080/768) or 2560x1440 (1440/768),
// with the pictures already resampled for that size.
void BM_FullRepaintScaled(benchmark::State& state)
{
    kordevan::applyScreenScale(kordevan::ScreenScale(static_cast<int>(state.range(0)), 768));
    BoardView& view = *scene().view;
    const QSize size = view.size();
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        view.paintBoard(painter, target.rect());
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    kordevan::applyScreenScale(kordevan::ScreenScale());
}
BENCHMARK(BM_FullRepaintScaled)->Arg(1080)->Arg(1440)->Unit(benchmark::kMicrosecond);

// Worst case of the hit test: a point that only the board picture holds.
void BM_HitTest(benchmark::State& state)
{
    const BoardView& view = *scene().view;
    for (auto _ : state)
        benchmark::DoNotOptimize(view.elementAt({985, 545}));
}
BENCHMARK(BM_HitTest);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
