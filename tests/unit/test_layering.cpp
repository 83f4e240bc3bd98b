// Within a library, the files include each other in one direction only: a unit (a header and its
// source) that includes another, directly or through others, is never included back by it. A circle
// means neither can be read, built or tested without the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// The units of one library folder and the other units of the same library each includes.
Graph includeGraph(const fs::path& folder)
{
    const std::string library = folder.filename().string();
    const std::regex include("#\\s*include\\s+\"" + library + "/([A-Za-z0-9_]+)\\.h\"");
    Graph graph;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        const std::string extension = file.path().extension().string();
        if (extension != ".h" && extension != ".cpp")
            continue;
        const std::string unit = file.path().stem().string();
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::set<std::string>& includes = graph[unit];
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it)
            if ((*it)[1] != unit)
                includes.insert((*it)[1]);
    }
    return graph;
}

// A circle through the graph as "a > b > a", or empty.
std::string findCircle(const Graph& graph)
{
    enum class Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::string circle;
    const std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
        marks[unit] = Mark::OnPath;
        path.push_back(unit);
        const auto found = graph.find(unit);
        for (const std::string& next : found == graph.end() ? std::set<std::string>{} : found->second) {
            if (marks[next] == Mark::OnPath) {
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    circle += *it + " > ";
                circle += next;
                return true;
            }
            if (marks[next] == Mark::Unseen && visit(next))
                return true;
        }
        path.pop_back();
        marks[unit] = Mark::Done;
        return false;
    };
    for (const auto& [unit, includes] : graph)
        if (marks[unit] == Mark::Unseen && visit(unit))
            return circle;
    return {};
}

TEST(Layering, NoIncludeCircleWithinALibrary)
{
    for (const fs::directory_entry& folder : fs::directory_iterator(fs::path(QUORVALEN_SOURCE_DIR) / "src")) {
        if (folder.is_directory()) {
            EXPECT_EQ(findCircle(includeGraph(folder.path())), "") << folder.path().filename();
        }
    }
}

TEST(Layering, FindsACircleThroughOtherUnits)
{
    const Graph circle = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
    EXPECT_EQ(findCircle(circle), "a > b > c > a");
    EXPECT_EQ(findCircle({{"a", {"b"}}, {"b", {"c"}}, {"d", {"a", "c"}}}), "");
}

} // namespace
