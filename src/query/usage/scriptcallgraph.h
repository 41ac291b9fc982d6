#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <vector>

namespace vantrel {

// One node of a script call tree as the graph page draws it.
struct ScriptCallGraphNode {
    QString name;
    QString fmpid; // the script's reference key
    QString fileName;
    QString url; // empty for a missing script, which links nowhere
    bool fullAccess = false;
    bool remote = false;
    // A script met again in the same tree: shown without its children.
    bool repeat = false;
    // A repeat of a script on its own calling path (a self or mutual call).
    bool recursive = false;
    // A called script that is not in the DDR.
    bool missing = false;
    QList<int> children; // positions in the graph's node list
};

// The two trees of one origin script. Nodes live in one list; the roots are
// not drawn themselves, only their children under an "origin" node.
struct ScriptCallGraph {
    QString title;
    std::vector<ScriptCallGraphNode> nodes;
    int downwardRoot = -1;
    int upwardRoot = -1;
    // How many nodes show each key, over both trees, the two roots counting
    // once.
    QHash<QString, int> appearances;
};

// The graph page's JSON document: {"title", "downward", "upward"}, each tree
// {"direction", "name": "origin", "children"}, each node with name, fmpid,
// filename, url, fullaccess, remote, recursive, appearances, children,
// repeat and missing. Texts pass through escapeForJSONString first, then are
// written as JSON strings; deep trees are written without recursion.
QString scriptCallGraphJSON(const ScriptCallGraph &graph);

} // namespace vantrel
