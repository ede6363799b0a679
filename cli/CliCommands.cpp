// SPDX-License-Identifier: MIT
#include "cli/CliCommand.h"

const CCliCommandTable& CliCommandTable()
{
    static const CCliCommandTable table = []
    {
        CCliCommandTable t;
        AddWorkbenchCommands(t);
        AddDemoCommand(t);
        AddMeasureCommands(t);
        AddKeySearchCommand(t);
        AddHandoutCommand(t);
        AddGradeCommand(t);
        t.AddOption(
            {"--times", "--times", "each command's wall time in milliseconds, on stderr", false});
        return t;
    }();
    return table;
}
