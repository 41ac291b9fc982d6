#pragma once

#include <QtCore/QLoggingCategory>

// Logging categories of the engine. All are off below warnings by default;
// enable with QT_LOGGING_RULES="vantrel.*.debug=true". Nothing logged here
// ever carries page content, calculations or passwords.
Q_DECLARE_LOGGING_CATEGORY(lcAlerts)
Q_DECLARE_LOGGING_CATEGORY(lcDispatch)
Q_DECLARE_LOGGING_CATEGORY(lcPreferences)
Q_DECLARE_LOGGING_CATEGORY(lcXml)
Q_DECLARE_LOGGING_CATEGORY(lcImport)
Q_DECLARE_LOGGING_CATEGORY(lcQuery)
Q_DECLARE_LOGGING_CATEGORY(lcSidebar)
Q_DECLARE_LOGGING_CATEGORY(lcReportCard)
Q_DECLARE_LOGGING_CATEGORY(lcTopCallStats)
Q_DECLARE_LOGGING_CATEGORY(lcDiff)
Q_DECLARE_LOGGING_CATEGORY(lcApp)
