<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutPanel</name>
    <message>
        <location filename="../src/settings/AboutPanel.cpp" line="+25"/>
        <source>说明</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>版本 %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>打开程序文件夹</source>
        <translation>Open the program folder</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>点击访问Lumeno</source>
        <translation>Visit Lumeno</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检测新版本</source>
        <translation>Check for Updates</translation>
    </message>
</context>
<context>
    <name>AppearancePanel</name>
    <message>
        <location filename="../src/settings/AppearancePanel.cpp" line="+32"/>
        <source>打开文件</source>
        <translation>Open File</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>外观</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>滚动条背景颜色-1</source>
        <translation>Bar color 1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>滚动条背景颜色-2</source>
        <translation>Bar color 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻主题阴影颜色</source>
        <translation>Title shadow</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>新闻摘要背景颜色</source>
        <translation>Summary color</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>新闻摘要字体</source>
        <translation>Summary Font</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新闻摘要</source>
        <translation>Sample</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>滚动新闻字体</source>
        <translation>Title Font</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻LOGO图标</source>
        <translation>News Logo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻摘要底图</source>
        <translation>Summary Picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>随机显示时无效</source>
        <translation>Not used when random</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>新闻主题颜色-1</source>
        <translation>Title color 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新闻主题颜色-2</source>
        <translation>Title color 2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>随机显示新闻摘要底图</source>
        <translation>Random summary pictures</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>鼠标悬浮时显示新闻摘要</source>
        <translation>Show the summary on hover</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>新闻</source>
        <translation>News</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>配色方案 1(深蓝)</source>
        <translation>Scheme 1 (dark blue)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>配色方案 2(黄)</source>
        <translation>Scheme 2 (yellow)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>配色方案 3(红)</source>
        <translation>Scheme 3 (red)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>配色方案 4(蓝)</source>
        <translation>Scheme 4 (blue)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>配色方案 5(黑白)</source>
        <translation>Scheme 5 (black/white)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>自定义...</source>
        <translation>Custom...</translation>
    </message>
    <message>
        <location line="+204"/>
        <source>LOGO 文件 (*.gif);;所有文件 (*.*)</source>
        <translation>LOGO files (*.gif);;All files (*.*)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>图片文件 (*.png *.bmp);;所有文件 (*.*)</source>
        <translation>Picture files (*.png *.bmp);;All files (*.*)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片文件 (*.jpg);;所有文件 (*.*)</source>
        <translation>Picture files (*.jpg);;All files (*.*)</translation>
    </message>
</context>
<context>
    <name>ApplyNotes</name>
    <message>
        <location filename="../src/settings/ApplyNotes.cpp" line="+10"/>
        <source>滚动速度为 0:滚动条将停住不动,不会显示新闻标题,直到在它的右端按“后一页”。</source>
        <translation>Scroll speed 0: the bar will stand still and show no headlines until you press “Next page” at its right end.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>新闻背景高度为 0:滚动条将看不见;可以从托盘图标的菜单打开“设置”,把高度调回来。</source>
        <translation>Bar height 0: the bar will not be seen; choose “Configure” in the tray icon’s menu to give it its height back.</translation>
    </message>
</context>
<context>
    <name>BarPointer</name>
    <message>
        <location filename="../src/ticker/BarPointer.cpp" line="+183"/>
        <source>新的滚动速度在程序退出之前有效。</source>
        <translation>The new scrolling speed holds until the program ends.</translation>
    </message>
</context>
<context>
    <name>BarScroller</name>
    <message>
        <location filename="../src/ticker/BarScroller.cpp" line="+181"/>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>新闻</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>联播</source>
        <translation>All feeds</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 个新闻源</source>
        <translation>%1 feeds</translation>
    </message>
</context>
<context>
    <name>ChoicesPanel</name>
    <message>
        <location filename="../src/settings/ChoicesPanel.cpp" line="+19"/>
        <source>筛选</source>
        <translation>Choices</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>所有勾选的新闻源合成一条新闻流(从新到旧)</source>
        <translation>All checked feeds in one stream (newest first)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>每条新闻最多显示</source>
        <translation>Show headlines at most</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>次(打开过的新闻不再显示)</source>
        <translation>times (hidden if opened)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>新闻完整滚动过这么多次后不再显示;打开过的新闻马上不再显示。</source>
        <translation>A headline is left out once it has scrolled past this many times; a headline you opened is not shown again.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>在新出现的新闻前显示“新”字</source>
        <translation>Mark headlines that are new with “NEW”</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/app/CommandLine.cpp" line="+42"/>
        <source>--help、--version、--export-opml 和 --import-opml 只能给出一个。</source>
        <translation>Give one of --help, --version, --export-opml, --import-opml.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>用法:quorvalen [/start]
     quorvalen --export-opml 文件 | --import-opml 文件 | --help | --version

桌面新闻滚动条:在屏幕边缘的一条滚动条上滚动显示 RSS 新闻源的标题。

  /start             启动时隐藏滚动条(托盘图标和定时显示会把它显示出来)
  --export-opml 文件 把新闻地址以 OPML 2.0 格式写入文件,然后退出
  --import-opml 文件 把 OPML 文件的分组和新闻地址合并到新闻地址中,然后退出
  -h, --help         显示本帮助,然后退出
  --version          显示版本,然后退出

每个 Qt 程序都接受的选项也可以使用(-style、-stylesheet、-platform、-display ...)。

OPML 选项只能在程序没有运行时使用,因为运行中的程序管理着新闻地址。设置保存在
$XDG_CONFIG_HOME/quorvalen(~/.config/quorvalen)中;程序旁边有 config.xml 时,保存在程序旁边。
</source>
        <translation>Usage: quorvalen [/start]
       quorvalen --export-opml FILE | --import-opml FILE | --help | --version

A desktop news ticker: scrolls the headlines of RSS feeds across a bar at the edge of the screen.

  /start               start with the bar hidden (the tray icon and the schedule show it)
  --export-opml FILE   write the feed list to FILE as OPML 2.0 and exit
  --import-opml FILE   merge the groups and feeds of an OPML file into the feed list and exit
  -h, --help           show this help and exit
  --version            show the version and exit

The options every Qt program takes work too (-style, -stylesheet, -platform, -display ...).

The OPML options work only while the program is not running, as the running program owns the
feed list. Settings live in $XDG_CONFIG_HOME/quorvalen (~/.config/quorvalen), or beside the
program when a config.xml is there.
</translation>
    </message>
</context>
<context>
    <name>CommonDialog</name>
    <message>
        <location filename="../src/settings/CommonDialog.cpp" line="+27"/>
        <source>颜色...</source>
        <translation>Color...</translation>
    </message>
</context>
<context>
    <name>DisplayChoice</name>
    <message>
        <location filename="../src/platform/DisplayChoice.cpp" line="+71"/>
        <source>这个桌面既不提供 Wayland 层壳(layer shell),也没有 X 服务器:新闻栏不能停靠在屏幕边缘,只能以普通窗口显示。</source>
        <translation>This desktop offers neither the Wayland layer shell nor an X server: the ticker cannot dock at the edge of the screen and is shown as an ordinary window.</translation>
    </message>
</context>
<context>
    <name>EffectsPanel</name>
    <message>
        <location filename="../src/settings/EffectsPanel.cpp" line="+15"/>
        <source>特效</source>
        <translation>Effects</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>显示新闻LOGO图标</source>
        <translation>Show the news logo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示新闻主题框</source>
        <translation>Show the feed name panel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>始终在最前端显示新闻</source>
        <translation>Keep the bar above other windows</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>鼠标悬浮时新闻暂停滚动</source>
        <translation>Pause scrolling under the pointer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻标题淡入淡出</source>
        <translation>Fade the bar in and out</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻摘要淡入淡出</source>
        <translation>Fade the summary in and out</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示在其它窗口之外(IE等窗口最大化时不会遮挡)</source>
        <translation>Keep maximized windows clear of the bar</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>一次只显示一条新闻,每条显示</source>
        <translation>One headline at a time, each for</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> 秒</source>
        <translation> s</translation>
    </message>
</context>
<context>
    <name>FeedCheck</name>
    <message>
        <location filename="../tools/feedcheck/main.cpp" line="+56"/>
        <source>用法:quorvalen-feedcheck 地址
     quorvalen-feedcheck [--verbose] [--hide 词]... [--only 词]... [--settings 文件夹] 地址
     quorvalen-feedcheck [选项] --stream 地址...
     quorvalen-feedcheck --help | --version
像滚动条一样读取“地址”处的新闻源,每条新闻打印一行:
序号&lt;TAB&gt;标题&lt;TAB&gt;链接&lt;TAB&gt;摘要;或者打印滚动条会显示的提示。
--verbose   还在标准错误输出上写出每个请求、编码、格式和显示提示的原因。
--hide 词   不显示含有这个词的新闻(可以重复)。
--only 词   只显示含有这些词之一的新闻(可以重复)。
--settings 文件夹
            使用这个设置文件夹的关键词(config.xml,以及 rss.xml 中
            每个新闻源自己的关键词);--hide 和 --only 加在它们之上。
--stream    读取每个“地址”,合成一条新闻流,最新的在前,
            每个标题以它的新闻源名称开头。
</source>
        <translation>usage: quorvalen-feedcheck ADDRESS
       quorvalen-feedcheck [--verbose] [--hide WORD]... [--only WORD]... [--settings DIR] ADDRESS
       quorvalen-feedcheck [OPTIONS] --stream ADDRESS...
       quorvalen-feedcheck --help | --version
Fetches the feed at ADDRESS as the bar does and prints one line per item:
INDEX&lt;TAB&gt;CAPTION&lt;TAB&gt;LINK&lt;TAB&gt;SUMMARY, or the message the bar would show.
--verbose   also writes each request, the encoding, the format and why a message is shown
            to standard error.
--hide WORD leaves out headlines containing WORD (repeatable).
--only WORD shows only headlines containing one of these WORDs (repeatable).
--settings DIR
            applies the keyword lists of the settings folder DIR (config.xml, and each
            feed&apos;s own lists in rss.xml); --hide and --only add to them.
--stream    fetches every ADDRESS and merges them into one stream, newest first,
            each caption beginning with its feed&apos;s name.
</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>无法读取设置文件夹 %1:%2</source>
        <translation>Cannot read the settings folder %1: %2</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>“%1”不是完整的网址:缺少 http:// 或 https://。试试 http://%1</source>
        <translation>“%1” is not a complete address: http:// or https:// is missing. Try http://%1</translation>
    </message>
</context>
<context>
    <name>FeedEditor</name>
    <message>
        <location filename="../src/feededit/FeedEditor.cpp" line="+27"/>
        <source>此新闻地址已经添加过!</source>
        <translation>This feed address is already in the list!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>此新闻名称已经添加过!</source>
        <translation>This feed name is already in the list!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请至少选择一项新闻地址(在其中一项上打勾)!</source>
        <translation>Please choose at least one feed (check one of them)!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法读取新闻地址文件 %1:%2
编辑器从空的列表开始;按“保存”会用这里的列表替换这个文件。</source>
        <translation>Cannot read the feed list %1: %2
The editor starts from an empty list; “Save” replaces the file with the list shown here.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法写入 %1:%2
新闻地址没有保存!</source>
        <translation>Cannot write %1: %2
The feed list was not saved!</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>新闻地址设置</source>
        <translation>Feed Addresses</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>新闻名称:</source>
        <translation>Feed name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新闻地址:</source>
        <translation>Feed address:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>多个新闻地址联播请在新闻名称前勾选</source>
        <translation>Check the feeds the bar shows one after another</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>修改(&amp;R)</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>添加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>新闻源列表</source>
        <translation>Feed list</translation>
    </message>
</context>
<context>
    <name>FeedFormats</name>
    <message>
        <location filename="../src/feeds/FeedFormats.cpp" line="+188"/>
        <source>(无版本号)</source>
        <translation>(no version)</translation>
    </message>
</context>
<context>
    <name>FeedKeywordsDialog</name>
    <message>
        <location filename="../src/feededit/FeedKeywordsDialog.cpp" line="+27"/>
        <source>「%1」的关键词过滤</source>
        <translation>Keyword Filters of “%1”</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>这个新闻源用自己的关键词(代替“设置”中的关键词)</source>
        <translation>This feed has its own keywords (instead of those in the settings)</translation>
    </message>
</context>
<context>
    <name>FeedList</name>
    <message>
        <location filename="../src/core/FeedList.cpp" line="+72"/>
        <source>无法读取新闻地址文件 %1:%2
文件保持原样,没有改动。修复或删除它后,请重新启动程序。</source>
        <translation>Cannot read the feed list %1: %2
The file was kept as it is. Repair or remove it, then start the program again.</translation>
    </message>
</context>
<context>
    <name>FeedReader</name>
    <message>
        <location filename="../src/feeds/FeedReader.cpp" line="+20"/>
        <source>字节顺序标记</source>
        <translation>byte order mark</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>HTTP 的 charset</source>
        <translation>HTTP charset</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>XML 声明</source>
        <translation>XML declaration</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>默认</source>
        <translation>default</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+19"/>
        <source>无法通过代理服务器连接(%1)</source>
        <translation>Cannot connect through the proxy (%1)</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>服务器的证书不受信任,没有建立安全连接(%1)</source>
        <translation>The server&apos;s certificate is not trusted; no secure connection was made (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器拒绝了连接</source>
        <translation>The server refused the connection</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>找不到服务器 %1</source>
        <translation>Server %1 not found</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器没有回答完就关闭了连接</source>
        <translation>The server closed the connection before its answer was complete</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>服务器长时间没有回答</source>
        <translation>The server did not answer for a long time</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>服务器转向的次数太多</source>
        <translation>The server redirected too many times</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器把安全的 https 地址转向了不安全的 http 地址</source>
        <translation>The server redirected a secure https address to an insecure http address</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>网络错误(%1)</source>
        <translation>Network error (%1)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>新闻地址不是 http 或 https 地址</source>
        <translation>The feed address is not an http or https address</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器在 %1 秒内没有给出完整的回答</source>
        <translation>The server gave no complete answer within %1 seconds</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>服务器在 %1 秒内没有发完回答的状态和头部</source>
        <translation>The server did not send the status and headers of its answer within %1 seconds</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>回答超过 %1 MB,没有读取</source>
        <translation>The answer is larger than %1 MB and was not read</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>下载不完整:压缩的回答在传输中被截断</source>
        <translation>Incomplete download: the compressed answer was cut off on the way</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>回答的压缩数据已损坏</source>
        <translation>The compressed data of the answer is damaged</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>同一服务器(或代理)上另一个新闻源的回答头部没有结束,连接被一起关闭了;再试一次也是这样,下一轮会重新读取</source>
        <translation>Another feed on the same server (or proxy) never ended its headers, and the connection was closed with it; a second try fared the same, so the feed is read again next round</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>服务器回答 HTTP %1</source>
        <translation>The server answered HTTP %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>这不是 RSS 或 Atom 新闻源</source>
        <translation>This is not an RSS or Atom feed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>频道里没有新闻</source>
        <translation>The channel has no items</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>不是格式正确的 XML 文档(第 %1 行第 %2 列出错)</source>
        <translation>Not a well-formed XML document (error at line %1, column %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1,恢复后%2</source>
        <translation>%1; after recovery: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>转向 %1</source>
        <translation>redirect to %1</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>内容类型:%1</source>
        <translation>content type: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>没有变化:沿用记住的新闻</source>
        <translation>not modified: the remembered items</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> 经代理服务器 %1</source>
        <translation> through the proxy %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 %2%3:%4(%5 毫秒)</source>
        <translation>%1 %2%3: %4 (%5 ms)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>编码:%1(%2)</source>
        <translation>encoding: %1 (%2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>不是格式正确的 XML,第 %1 行第 %2 列:%3;%4</source>
        <translation>not well-formed XML at line %1 column %2: %3; %4</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>已恢复可以读取的部分</source>
        <translation>recovered what the recovering parser could read</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>什么也没能恢复</source>
        <translation>nothing could be recovered</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>格式:%1</source>
        <translation>format: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>新闻:%1 条,链接:%2 个</source>
        <translation>items: %1, links: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>网页指向新闻地址 %1</source>
        <translation>the page names the feed %1</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>滚动条显示“%1”:%2</source>
        <translation>the bar shows &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../src/feeds/FeedReader.h" line="+28"/>
        <source>未检测到新闻地址,请检查网络连接是否正常!</source>
        <translation>No feed found at this address. Please check the network connection!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>该频道内容为空!请更换新闻地址!</source>
        <translation>This channel is empty! Please choose another feed address!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>新闻地址文件 rss.xml 已损坏,没有读取;文件保持原样</source>
        <translation>The feed list rss.xml is damaged and was not read; the file is kept as it is</translation>
    </message>
</context>
<context>
    <name>FeedTreeMenu</name>
    <message>
        <location filename="../src/feededit/FeedTreeMenu.cpp" line="+19"/>
        <source>OPML (*.opml *.xml);;所有文件 (*)</source>
        <translation>OPML (*.opml *.xml);;All files (*)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>导入 OPML</source>
        <translation>Import OPML</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>导出 OPML</source>
        <translation>Export OPML</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>检测新闻地址</source>
        <translation>Check Feed Address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>「%1」可以读取:%2 格式,%3 条新闻。</source>
        <translation>“%1” can be read: format %2, items: %3.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>「%1」无法读取:%2
原因:%3</source>
        <translation>“%1” cannot be read: %2
Reason: %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>「%1」的地址是一个网页,网页指向新闻地址:
%2
用这个新闻地址代替网页的地址吗?</source>
        <translation>The address of “%1” is a web page that names the feed:
%2
Use this feed address instead of the page&apos;s address?</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>关键词过滤…</source>
        <translation>Keyword Filters…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>导入 OPML…</source>
        <translation>Import OPML…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>导出 OPML…</source>
        <translation>Export OPML…</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>导入的内容要按“保存”才会保留。</source>
        <translation>What was imported is kept only when you press “Save”.</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>%1
OPML 没有导出!</source>
        <translation>%1
The OPML was not exported!</translation>
    </message>
</context>
<context>
    <name>HeadlineChoice</name>
    <message>
        <location filename="../src/feeds/HeadlineChoice.cpp" line="+32"/>
        <source>【%1】%2</source>
        <translation>[%1] %2</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>%1 条新闻没有一条通过关键词过滤。</source>
        <translation>None of the %1 headlines passed the keyword filters.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>每条新闻都已经完整地滚动过 %1 次,或者已经打开过。</source>
        <translation>Every headline has scrolled past %1 times, or has been opened.</translation>
    </message>
    <message>
        <location filename="../src/feeds/HeadlineChoice.h" line="+53"/>
        <source>该频道的新闻都被关键词过滤掉了!请检查关键词设置。</source>
        <translation>Every headline of this channel was filtered out by keywords! Please check the keyword settings.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻都已经看过了,暂时没有新的新闻。</source>
        <translation>You have seen every headline; there are no new ones yet.</translation>
    </message>
</context>
<context>
    <name>HttpRequest</name>
    <message>
        <location filename="../src/core/HttpRequest.cpp" line="+71"/>
        <source>不是 http 或 https 地址:“%1”</source>
        <translation>Not an http or https address: “%1”</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 毫秒内没有完整的回答</source>
        <translation>No complete answer within %1 ms</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 毫秒内没有完整的状态行和头部</source>
        <translation>No complete status line and headers within %1 ms</translation>
    </message>
    <message>
        <location line="+152"/>
        <location line="+8"/>
        <location line="+32"/>
        <source>回答超过 %1 字节</source>
        <translation>The answer is larger than %1 bytes</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>压缩的回答没有结束就断了</source>
        <translation>The compressed answer ends before its end</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>解压后的回答超过 %1 字节</source>
        <translation>The decoded answer is larger than %1 bytes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>压缩的回答已损坏</source>
        <translation>The compressed answer is damaged</translation>
    </message>
</context>
<context>
    <name>KeywordLists</name>
    <message>
        <location filename="../src/core/KeywordLists.cpp" line="+25"/>
        <source>隐藏包含以下词语的新闻(每行一个):</source>
        <translation>Hide headlines containing (one per line):</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>只显示包含以下词语的新闻(每行一个,不填则全部显示):</source>
        <translation>Show only headlines containing (one per line; empty: all):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>英文、俄文等用空格分词的文字按整词匹配:“ai”匹配“AI”和“ＡＩ”,不匹配“rain”或“said”。
中文、日文等不用空格的文字在文中任意位置匹配:“世界杯”匹配“国足世界杯预选赛”。
不区分大小写和全角半角。</source>
        <translation>In scripts written with spaces (English, Greek, Russian …) a keyword matches whole words: “ai” matches “AI” and “AI&apos;s”, not “rain” or “said”.
In scripts written without spaces (Chinese, Japanese, Thai …) it matches inside words too: “ฟุตบอล” matches “ข่าวฟุตบอลวันนี้”.
Letter case and full-width or half-width forms do not matter.</translation>
    </message>
</context>
<context>
    <name>OpmlCommands</name>
    <message>
        <location filename="../src/app/OpmlCommands.cpp" line="+21"/>
        <source>quorvalen 正在运行,新闻地址由它管理:请先退出程序,再导入或导出 OPML。</source>
        <translation>quorvalen is running and owns the feed list: quit the program first, then import or export OPML.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法写入 %1:%2
新闻地址没有改变。</source>
        <translation>Cannot write %1: %2
The feed list is unchanged.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>已导出到标准输出。</source>
        <translation>Exported to standard output.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已导出到 %1。</source>
        <translation>Exported to %1.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>新闻地址中原来没有勾选的项,已勾选导入的 %1 个新闻地址。</source>
        <translation>No feed in the list was checked; imported feeds checked now: %1.</translation>
    </message>
</context>
<context>
    <name>OpmlReader</name>
    <message>
        <location filename="../src/core/OpmlReader.cpp" line="+16"/>
        <source>OPML 文件太大(超过 4 MiB),没有导入。</source>
        <translation>The OPML file is too large (over 4 MiB); nothing was imported.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>这不是格式正确的 XML 文件,没有导入。</source>
        <translation>This is not a well-formed XML file; nothing was imported.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OPML 文件含有 DTD(文档类型定义),为安全起见没有导入。</source>
        <translation>The OPML file holds a DTD (document type definition); to be safe, nothing was imported.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>这不是 OPML 文件(缺少 opml 和 body 元素),没有导入。</source>
        <translation>This is not an OPML file (the opml and body elements are missing); nothing was imported.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OPML 文件的层次太深(超过 %1 层),没有导入。</source>
        <translation>The OPML file is nested too deeply (over %1 levels); nothing was imported.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法读取 %1:%2。</source>
        <translation>Cannot read %1: %2.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>跳过 &quot;%1&quot;:地址 &quot;%2&quot; 不是 http 或 https 地址。</source>
        <translation>Skipped &quot;%1&quot;: the address &quot;%2&quot; is not an http or https address.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>跳过 &quot;%1&quot;:既没有新闻地址,也没有下级项。</source>
        <translation>Skipped &quot;%1&quot;: it has neither a feed address nor outlines inside it.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>跳过 &quot;%1&quot;:只有网页地址,没有新闻地址。</source>
        <translation>Skipped &quot;%1&quot;: it has only a web page address, no feed address.</translation>
    </message>
</context>
<context>
    <name>OpmlTree</name>
    <message>
        <location filename="../src/feededit/OpmlTree.cpp" line="+17"/>
        <source>新闻频道</source>
        <translation>News Feeds</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>导入的新闻</source>
        <translation>Imported Feeds</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>新增 %1 个分组、%2 个新闻地址;合并 %3 个同名分组;跳过 %4 个新闻地址。</source>
        <translation>Groups added: %1, feeds added: %2; groups merged by name: %3; feeds skipped: %4.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>……另有 %1 项跳过。</source>
        <translation>…and %1 more skipped.</translation>
    </message>
</context>
<context>
    <name>PositionPanel</name>
    <message>
        <location filename="../src/settings/PositionPanel.cpp" line="+18"/>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>新闻显示在上端</source>
        <translation>Bar at the top</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻显示在下端</source>
        <translation>Bar at the bottom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示在显示器</source>
        <translation>Show on monitor</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>新闻阴影距离</source>
        <translation>Shadow distance</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻滚动速度</source>
        <translation>Scroll speed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻摘要高度</source>
        <translation>Summary height</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻背景高度</source>
        <translation>Bar height</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻高低位置</source>
        <translation>Title position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻标题透明</source>
        <translation>Bar opacity</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新闻摘要透明</source>
        <translation>Summary opacity</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>主显示器</source>
        <translation>Primary monitor</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1(未连接)</source>
        <translation>%1 (not connected)</translation>
    </message>
</context>
<context>
    <name>ProxySettings</name>
    <message>
        <location filename="../src/core/ProxySettings.cpp" line="+133"/>
        <source>代理服务器 %1 拒绝连接</source>
        <translation>The proxy %1 refused the connection</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>找不到代理服务器 %1</source>
        <translation>Proxy %1 not found</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>代理服务器 %1 中断了连接</source>
        <translation>The proxy %1 broke off the connection</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>代理服务器 %1 没有应答</source>
        <translation>The proxy %1 did not answer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>代理服务器 %1 要求身份验证(407),请检查代理的用户名和密码</source>
        <translation>The proxy %1 asks for credentials (407): please check the proxy&apos;s user name and password</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>代理服务器 %1 出错</source>
        <translation>The proxy %1 failed</translation>
    </message>
</context>
<context>
    <name>QFontDialog</name>
    <message>
        <location filename="../src/settings/CommonDialog.cpp" line="-5"/>
        <source>Select Font</source>
        <translation>Select Font</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <location filename="../src/core/RegularFile.cpp" line="+20"/>
        <source>这是一个链接,它指向的 %1 不存在</source>
        <translation>This is a link to %1, which does not exist</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>文件不存在</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>没有读取这个文件的权限</source>
        <translation>No permission to read this file</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+29"/>
        <source>无法打开文件:%1</source>
        <translation>Cannot open the file: %1</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>这是一个文件夹,不是文件</source>
        <translation>This is a folder, not a file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>这不是普通文件(而是管道、设备或套接字)</source>
        <translation>This is not a regular file (but a pipe, a device or a socket)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>文件太大(%1 字节,最多 %2 字节)</source>
        <translation>The file is too large (%1 bytes, at most %2 bytes)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>文件太大(超过 %1 字节)</source>
        <translation>The file is too large (over %1 bytes)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>读取文件出错:%1</source>
        <translation>Error reading the file: %1</translation>
    </message>
</context>
<context>
    <name>SeenHeadlines</name>
    <message>
        <location filename="../src/core/SeenHeadlines.cpp" line="+71"/>
        <source>这不是看过的新闻的列表</source>
        <translation>This is not a list of seen headlines</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>看过的新闻的列表 %1 已损坏(%2),现在从空的列表重新开始。</source>
        <translation>The list of seen headlines %1 is damaged (%2); starting again from an empty list.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>
损坏的文件保留为 %1。</source>
        <translation>
The damaged file is kept as %1.</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <location filename="../src/settings/SettingsDialog.cpp" line="+33"/>
        <source>自定义新闻不能为空!</source>
        <translation>The custom prompt must not be empty!</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>应用(&amp;A)</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>取消(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>设置...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>外观</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>特效</source>
        <translation>Effects</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>定时</source>
        <translation>Timing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>说明</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>筛选</source>
        <translation>Choices</translation>
    </message>
    <message>
        <location line="-65"/>
        <source>设置类别</source>
        <translation>Settings pages</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <location filename="../src/core/SettingsFile.cpp" line="+58"/>
        <source>缺少设置项 %1</source>
        <translation>The setting %1 is missing</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>设置项 %1 的值“%2”无效</source>
        <translation>The value “%2” of the setting %1 is not valid</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>以下设置无法读取,现在按未设置处理:</source>
        <translation>These settings cannot be read and count as not set:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件:%1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>无法读取配置文件!它必须是程序可以读取的普通文件。</source>
        <translation>Cannot read the settings file. It must be a regular file the program may read.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>文件:%1
原因:%2</source>
        <translation>File: %1
Reason: %2</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>无法写入配置文件 %1:%2
设置没有保存!</source>
        <translation>Cannot write the settings file %1: %2
The settings were not saved!</translation>
    </message>
    <message>
        <location filename="../src/core/SettingsFile.h" line="+13"/>
        <source>读取配置文件错误,请重新安装程序!</source>
        <translation>Error reading the settings file. Please reinstall the program!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>配置文件错误,请重新安装程序!</source>
        <translation>The settings file is damaged. Please reinstall the program!</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <location filename="../src/app/Startup.cpp" line="+31"/>
        <source>要把这个文件改名保留在原处,并从安装时的设置重新开始吗?</source>
        <translation>Rename this file, keeping it where it is, and start again from the installed settings?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>无法把 %1 改名或放入安装时的设置。</source>
        <translation>Cannot rename %1 or put the installed settings in its place.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>桌面上没有通知区域(系统托盘),无法显示 quorvalen 的托盘图标,所以直接显示新闻条。设置和关闭请用新闻条上的按钮。</source>
        <translation>The desktop has no notification area (system tray), so quorvalen cannot show its tray icon and shows the bar instead. Use the buttons on the bar for the settings and to close it.</translation>
    </message>
</context>
<context>
    <name>SummaryPopup</name>
    <message>
        <location filename="../src/ticker/SummaryPopup.cpp" line="+62"/>
        <source>新闻摘要</source>
        <translation>Headline summary</translation>
    </message>
</context>
<context>
    <name>TickerBar</name>
    <message>
        <location filename="../src/ticker/TickerBar.cpp" line="+65"/>
        <source>按住鼠标中键可以加快滚动速度</source>
        <translation>Hold the middle mouse button down to scroll faster</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>更改新闻地址</source>
        <translation>Change feed addresses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>选项设定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上一个新闻地址</source>
        <translation>Previous feed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下一个新闻地址</source>
        <translation>Next feed</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>前一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>后一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>quorvalen 新闻滚动条</source>
        <translation>quorvalen news ticker</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>新闻标题</source>
        <translation>Headlines</translation>
    </message>
    <message>
        <location line="+158"/>
        <source>新闻源：%1</source>
        <translation>Feed: %1</translation>
    </message>
</context>
<context>
    <name>TimingPanel</name>
    <message>
        <location filename="../src/settings/TimingPanel.cpp" line="+55"/>
        <source>定时</source>
        <translation>Timing</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>定时显示</source>
        <translation>Show on a schedule</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>整点播报</source>
        <translation>On the hour</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>每隔</source>
        <translation>Every</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>分种播报</source>
        <translation>minutes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>定时关闭</source>
        <translation>Close the bar</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>滚动播报</source>
        <translation>Stop after</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>次后停止</source>
        <translation>rounds</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>秒后停止</source>
        <translation>seconds</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>显示自定义提示</source>
        <translation>Custom prompt at</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>请输入1-99之间的整数!</source>
        <translation>Please enter a whole number from 1 to 99!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请输入1-999之间的整数!</source>
        <translation>Please enter a whole number from 1 to 999!</translation>
    </message>
</context>
<context>
    <name>TitleStrip</name>
    <message>
        <location filename="../src/ticker/TitleStrip.cpp" line="+164"/>
        <source>新</source>
        <translation>NEW</translation>
    </message>
</context>
<context>
    <name>TrayHost</name>
    <message>
        <location filename="../src/tray/TrayHost.cpp" line="+29"/>
        <source>显示新闻(&amp;S)</source>
        <translation>&amp;Show News</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>隐藏新闻(&amp;S)</source>
        <translation>Hide New&amp;s</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>更改新闻地址(&amp;R)</source>
        <translation>Change Feed Add&amp;resses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>有影无形(&amp;H)</source>
        <translation>Click-T&amp;hrough</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>始终在最前端(&amp;T)</source>
        <translation>Always on &amp;Top</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>开机时启动(&amp;A)</source>
        <translation>Start &amp;at Login</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设置(&amp;C)</source>
        <translation>&amp;Configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>无法写入自动启动项(%1),随系统启动没有更改!</source>
        <translation>Cannot write the autostart entry (%1); starting with the system is unchanged!</translation>
    </message>
    <message>
        <location line="-77"/>
        <source>用键盘浏览新闻(&amp;K)</source>
        <translation>Browse Headlines with the &amp;Keyboard</translation>
    </message>
</context>
<context>
    <name>UserFile</name>
    <message>
        <location filename="../src/core/UserFile.cpp" line="+27"/>
        <source>无法写入 %1:%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>%1 是一个文件夹,不能写入文件。</source>
        <translation>%1 is a folder; no file can be written there.</translation>
    </message>
</context>
<context>
    <name>VersionCheck</name>
    <message>
        <location filename="../src/settings/VersionCheck.cpp" line="+22"/>
        <source>检测新版本失败!</source>
        <translation>Checking for a new version failed!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ondravi 已经推出最新版 %1 欢迎下载!</source>
        <translation>Ondravi %1 is out: you are welcome to download it!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>您的Ondravi已经是最新版本!</source>
        <translation>Your Ondravi is up to date!</translation>
    </message>
</context>
<context>
    <name>XmlDocument</name>
    <message>
        <location filename="../src/core/XmlDocument.cpp" line="+136"/>
        <source>文件是空的</source>
        <translation>The file is empty</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>不是格式正确的 XML 文件(第 %1 行第 %2 列出错)</source>
        <translation>Not a well-formed XML file (error at line %1, column %2)</translation>
    </message>
</context>
</TS>
