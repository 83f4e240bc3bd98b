// The strip scrolled on the layer shell: each step shows exactly the picture's stretch from its column,
// as the compositor composes it from what each commit damaged, whichever buffer the step went in.
#include "platform/StripPicture.h"
#include "support/LayerShellTest.h"
#include "support/TestEnvironment.h"

#include <QPainter>

namespace {

const QRect StripGeometry(100, 0, 800, 40);
const QSize PictureSize(1312, 40);

// Titles between rows of one colour: rows 0-9 in top, 30-39 blue, and between them rows that vary
// along the picture.
QImage titlesPicture(QColor top)
{
    QImage picture(PictureSize, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = y < 10 ? top.rgb() : y >= 30 ? qRgb(0, 0, 255) : qRgb((x * 37 + y * 11) % 256, x * 13 % 256, y * 5);
    }
    return picture;
}

void upload(platform::StripPicture& picture, const QImage& drawn)
{
    QImage image = picture.uploadImage(drawn.width());
    QPainter(&image).drawImage(0, 0, drawn);
    picture.upload(image, 0);
}

bool sameColours(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & 0xffffffu) != (b.pixel(x, y) & 0xffffffu))
                return false;
        }
    }
    return true;
}

class LayerStripTest : public LayerShellTest {
protected:
    void SetUp() override
    {
        LayerShellTest::SetUp();
        compositor->addOutput(QStringLiteral("FAKE-1"), LeftMonitor);
        showBar();
        strip = new QWidget(bar.get());
        strip->setGeometry(StripGeometry);
        strip->show();
        expectBarShownOn(QStringLiteral("FAKE-1"));
        picture = docking->stripPicture(*strip, PictureSize);
        ASSERT_TRUE(picture);
    }

    void TearDown() override
    {
        picture.reset();
        LayerShellTest::TearDown();
    }

    // Shows the picture from column on and waits until the compositor shows drawn's stretch from
    // drawnColumn in the strip's place.
    void expectStep(int column, const QImage& drawn, int drawnColumn)
    {
        picture->showAt(*strip, column);
        const QImage expected = drawn.copy(QRect(QPoint(drawnColumn, 0), StripGeometry.size()));
        EXPECT_TRUE(eventually([&](const auto& surfaces) {
            return surfaces.size() == 1 && sameColours(surfaces[0].content.copy(StripGeometry), expected);
        })) << "column " << column;
    }

    QWidget* strip = nullptr;
    std::unique_ptr<platform::StripPicture> picture;
};

TEST_F(LayerStripTest, EachStepShowsThePicturesStretchFromItsColumn)
{
    const QImage red = titlesPicture(Qt::red);
    upload(*picture, red);
    for (int column : {0, 1, 2, 3, 7})
        expectStep(column, red, column);

    // The rows of one colour change colour: every buffer takes them again.
    const QImage green = titlesPicture(Qt::green);
    upload(*picture, green);
    for (int column : {8, 9, 10})
        expectStep(column, green, column);

    // Columns passed are dropped from the picture's left: the same stretch stays, the steps go on.
    picture->dropLeft(6);
    for (int column : {4, 5, 6})
        expectStep(column, green, column + 6);
    EXPECT_EQ(compositor->errors(), QStringList());
}

} // namespace
