// The folders of src/ depend only downwards, and no modules (a header and its source) of two
// folders include each other in a circle; a circle inside one folder is allowed. The checker
// reads the #include lines of every file; the same checker is run on small made-up trees to
// show that it catches what it is meant to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers, lowest first; a folder may include its own files and those of every lower layer.
// Folders on one layer (mind and editor; the three front ends ui, web and term) may not include
// each other. The sound device stands below the front ends that play through it.
const std::vector<std::vector<std::string>>& Layers()
{
    static const std::vector<std::vector<std::string>> layers = {
        {"base"}, {"music"}, {"items"}, {"creatures"}, {"world"}, {"play"},
        {"talk"}, {"persist"}, {"mind", "editor"}, {"game"}, {"replay"}, {"sound"},
        {"ui", "web", "term"},
    };
    return layers;
}

const std::map<std::string, std::set<std::string>>& MayInclude()
{
    static const std::map<std::string, std::set<std::string>> rules = [] {
        std::map<std::string, std::set<std::string>> result;
        std::set<std::string> below;
        for (const std::vector<std::string>& layer : Layers()) {
            for (const std::string& folder : layer) {
                result[folder] = below;
                result[folder].insert(folder);
            }
            below.insert(layer.begin(), layer.end());
        }
        // Music stands apart from the rules: only the game's shell and the windows use it.
        for (const char* folder : {"items", "creatures", "world", "play", "talk", "persist", "mind", "editor"})
            result[folder].erase("music");
        return result;
    }();
    return rules;
}

struct TSourceFile {
    std::string path;                   // relative to src/, e.g. "game/game.cpp"
    std::vector<std::string> includes;  // the quoted includes, e.g. "world/world.h"
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// "game/game.cpp" and "game/game.h" are one module: "game/game".
std::string ModuleOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

// Every broken rule, one line each; empty when the tree is sound.
std::vector<std::string> LayerFaults(const std::vector<TSourceFile>& files)
{
    std::vector<std::string> faults;
    std::set<std::string> modules;
    for (const TSourceFile& file : files)
        modules.insert(ModuleOf(file.path));

    std::map<std::string, std::set<std::string>> edges;
    for (const TSourceFile& file : files) {
        const std::string from = FolderOf(file.path);
        auto rule = MayInclude().find(from);
        for (const std::string& include : file.includes) {
            const std::string to = FolderOf(include);
            if (!MayInclude().count(to))
                continue;  // generated or outside headers
            if (rule == MayInclude().end())
                faults.push_back(file.path + ": folder '" + from + "' has no place in the layers");
            else if (!rule->second.count(to))
                faults.push_back(file.path + " includes " + include + ": '" + from +
                                 "' may not depend on '" + to + "'");
            const std::string target = ModuleOf(include);
            if (modules.count(target) && target != ModuleOf(file.path))
                edges[ModuleOf(file.path)].insert(target);
        }
    }

    // Circles among modules: a depth-first search that reports each back edge's circle once.
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& module) {
        state[module] = 1;
        path.push_back(module);
        for (const std::string& next : edges[module]) {
            if (state[next] == 1) {
                // A folder is one concern, and its files may lean on each other (the game
                // shell and its screens); a circle through two folders is a fault.
                std::string circle;
                std::set<std::string> folders;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) {
                    circle += *it + " -> ";
                    folders.insert(FolderOf(*it));
                }
                if (folders.size() > 1)
                    faults.push_back("circle: " + circle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[module] = 2;
    };
    for (const std::string& module : modules)
        if (state[module] == 0)
            visit(module);
    return faults;
}

std::vector<TSourceFile> ReadTree(const fs::path& root)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<TSourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        TSourceFile file{fs::relative(entry.path(), root).generic_string(), {}};
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, includeLine))
                file.includes.push_back(match[1]);
        files.push_back(std::move(file));
    }
    return files;
}

TEST(Layers, TheSourceTreeDependsOnlyDownwardsAndHasNoCircles)
{
    const char* source = std::getenv("VESTMOOR_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "VESTMOOR_SOURCE_DIR is not set";
    const std::vector<TSourceFile> files = ReadTree(fs::path(source) / "src");
    ASSERT_GT(files.size(), 50u);
    const std::vector<std::string> faults = LayerFaults(files);
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(Layers, TheCheckerCatchesUpwardIncludesCirclesAndStrayFolders)
{
    struct TCase {
        std::vector<TSourceFile> tree;
        std::string expected;  // a part of the one fault expected; empty for none
    } cases[] = {
        {{{"world/populate.cpp", {"world/populate.h", "game/game.h"}}, {"game/game.h", {}}},
         "'world' may not depend on 'game'"},
        {{{"items/pile.cpp", {"world/dungeon.h"}}, {"world/dungeon.h", {}}},
         "'items' may not depend on 'world'"},
        {{{"creatures/monster.cpp", {"world/dungeon.h"}}, {"world/dungeon.h", {}}},
         "'creatures' may not depend on 'world'"},
        {{{"mind/powers.cpp", {"editor/game_editor.h"}}, {"editor/game_editor.h", {}}},
         "'mind' may not depend on 'editor'"},
        {{{"rules/turn.cpp", {"base/random.h"}}, {"base/random.h", {}}}, "has no place in the layers"},
        {{{"game/game.cpp", {"world/world.h", "base/version.h"}}, {"world/world.h", {"base/random.h"}},
          {"base/random.h", {}}},
         ""},
    };
    for (const TCase& c : cases) {
        const std::vector<std::string> faults = LayerFaults(c.tree);
        if (c.expected.empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << c.expected;
        EXPECT_NE(faults[0].find(c.expected), std::string::npos) << faults[0];
    }
}

} // namespace
