#include "detail/scriptcomplexity.h"

#include "detail/scriptcallingsteps.h"
#include "model/xpathhelpers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

struct CountedStep {
    XmlNode node;
    QString id;
};

// The steps outside every If and Loop block. The depth rises before the test
// and falls after it, so the block steps themselves are never taken; an
// unmatched End If or End Loop drives it below zero and nothing is taken
// until it comes back.
QList<qsizetype> topLevelSteps(const QList<CountedStep> &steps)
{
    QList<qsizetype> taken;
    int depth = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &id = steps[i].id;
        if (id == "68"_L1 || id == "71"_L1)
            ++depth;
        if (depth == 0)
            taken.append(i);
        if (id == "70"_L1 || id == "73"_L1)
            --depth;
    }
    return taken;
}

// The position of the last Halt Script or Exit Script among the top-level
// steps, or -1.
qsizetype lastTopLevelExitStep(const QList<CountedStep> &steps, const QList<qsizetype> &topLevel)
{
    for (auto it = topLevel.crbegin(); it != topLevel.crend(); ++it) {
        const QString &id = steps[*it].id;
        if (id == "90"_L1 || id == "103"_L1)
            return *it;
    }
    return -1;
}

bool exitOptionOn(const XmlNode &step)
{
    return xpathFirstStringValue(step, "./Exit/@state") == "True"_L1;
}

} // namespace

int cyclomaticComplexityOfCountedSteps(const XmlNodeList &countedSteps)
{
    QList<CountedStep> steps;
    steps.reserve(countedSteps.size());
    for (const XmlNode &node : countedSteps)
        steps.append({node, attributeValue(node, "id")});

    const qsizetype lastExit = lastTopLevelExitStep(steps, topLevelSteps(steps));
    int nodes = 2;
    int edges = 1;
    int exits = 1;
    if (lastExit >= 0) {
        // Nothing after the script's last unconditional exit runs.
        steps.resize(lastExit + 1);
        nodes = 1;
        exits = 0;
    }

    for (const CountedStep &step : std::as_const(steps)) {
        const QString &id = step.id;
        if (id == "68"_L1 || id == "69"_L1 || id == "125"_L1) {
            nodes += 2;
            edges += 2;
        } else if (id == "70"_L1 || id == "73"_L1) {
            edges += 1;
        } else if (id == "71"_L1) {
            nodes += 2;
            edges += 1;
        } else if (id == "72"_L1) {
            nodes += 2;
            edges += 3;
        } else if (id == "16"_L1 || id == "99"_L1) {
            if (exitOptionOn(step.node)) {
                nodes += 2;
                edges += 3;
            }
        } else if (id == "90"_L1 || id == "103"_L1) {
            nodes += 1;
            exits += 1;
        }
    }
    return edges - nodes + std::max(exits, 2);
}

int scriptCyclomaticComplexity(const XmlNode &script)
{
    static const QString counted = QStringLiteral("./StepList/Step[@enable='True' and @id!='")
        + QString::number(kCommentStepID) + QStringLiteral("']");
    return cyclomaticComplexityOfCountedSteps(xpathNodes(script, counted));
}

} // namespace vantrel
