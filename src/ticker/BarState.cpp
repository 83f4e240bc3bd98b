#include "ticker/BarState.h"

#include "core/RuntimeState.h"
#include "core/Settings.h"
#include "platform/Platform.h"

BarColours BarColours::fromSettings()
{
    const SettingsRecord& s = settings();
    return {s.Color1, s.Color2, s.Color3, s.Color5, s.Color6, settingColor(s.NewsForeColor)};
}

clsGradient& BarState::painter()
{
    if (!BarPainter)
        BarPainter = std::make_unique<clsGradient>(state().DefaultGradientAngle);
    return *BarPainter;
}

bool OpenItemLink(const BarState& bar, int index)
{
    if (index < 0 || size_t(index) >= bar.ItemLinks.size())
        return false;
    platform::openLink(bar.ItemLinks[size_t(index)]); // a link the desktop cannot open fails silently
    return true;
}
