// The layer-shell bar follows its monitors: on a compositor of the test's own, the monitor it is on is
// unplugged, its surface closed, the last monitor taken away and another plugged in, and each time the
// bar's layer surface is made again where it belongs.
#include "support/LayerShellTest.h"
#include "support/TestEnvironment.h"

namespace {

class LayerOutputsTest : public LayerShellTest {};

struct FollowCase {
    const char* what;
    std::vector<std::pair<QString, QRect>> outputs;
    std::function<void(FakeCompositor&)> closeBar;
    QString newOutput;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.what; }

class FollowTest : public LayerShellTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, ANewSurfaceTakesTheClosedOnesPlace)
{
    for (const auto& [name, geometry] : GetParam().outputs)
        compositor->addOutput(name, geometry);
    showBar();
    expectBarShownOn(QStringLiteral("FAKE-1"));

    GetParam().closeBar(*compositor);

    const QString& newOutput = GetParam().newOutput;
    EXPECT_TRUE(eventually([&](const auto& surfaces) {
        return surfaces.size() == 2 && surfaces[0].closed && surfaces[0].destroyed && showsBar(surfaces[1], newOutput);
    })) << describe(compositor->layerSurfaces());
    EXPECT_EQ(compositor->errors(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    LayerOutputs, FollowTest,
    ::testing::Values(FollowCase{"ItsMonitorUnplugged",
                                 {{QStringLiteral("FAKE-1"), LeftMonitor}, {QStringLiteral("FAKE-2"), RightMonitor}},
                                 [](FakeCompositor& c) { c.removeOutput(QStringLiteral("FAKE-1")); },
                                 QStringLiteral("FAKE-2")},
                      FollowCase{"ClosedOnAMonitorThatStays",
                                 {{QStringLiteral("FAKE-1"), LeftMonitor}, {QStringLiteral("FAKE-2"), RightMonitor}},
                                 [](FakeCompositor& c) { c.closeLayerSurfaces(QStringLiteral("FAKE-1")); },
                                 QStringLiteral("FAKE-1")}),
    [](const ::testing::TestParamInfo<FollowCase>& test) { return test.param.what; });

TEST_F(LayerOutputsTest, WaitsForAMonitorWhenTheLastGoes)
{
    compositor->addOutput(QStringLiteral("FAKE-1"), LeftMonitor);
    showBar();
    expectBarShownOn(QStringLiteral("FAKE-1"));

    compositor->removeOutput(QStringLiteral("FAKE-1"));
    ASSERT_TRUE(eventually([](const auto& surfaces) { return surfaces[0].closed && surfaces[0].destroyed; }))
        << describe(compositor->layerSurfaces());
    // Shown again meanwhile, it has nowhere to go: a surface now would be closed at once, or refused.
    bar->hide();
    bar->show();

    compositor->addOutput(QStringLiteral("FAKE-2"), LeftMonitor);
    // The requests of a surface made while there was no monitor would have come before these.
    EXPECT_TRUE(eventually([](const auto& surfaces) {
        return surfaces.size() >= 2 && showsBar(surfaces.back(), QStringLiteral("FAKE-2"));
    })) << describe(compositor->layerSurfaces());
    EXPECT_EQ(compositor->layerSurfaces().size(), 2u) << describe(compositor->layerSurfaces());
    EXPECT_EQ(compositor->errors(), QStringList());
}

} // namespace
