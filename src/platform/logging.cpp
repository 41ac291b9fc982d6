/*
 * Defines the logging categories declared in logging.h, each named under "vantrel." and, unless
 * logging rules say otherwise, enabled only for warnings and above.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcAlerts, "vantrel.alerts", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDispatch, "vantrel.dispatch", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPreferences, "vantrel.preferences", QtWarningMsg)
Q_LOGGING_CATEGORY(lcXml, "vantrel.xml", QtWarningMsg)
Q_LOGGING_CATEGORY(lcImport, "vantrel.import", QtWarningMsg)
Q_LOGGING_CATEGORY(lcQuery, "vantrel.query", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSidebar, "vantrel.sidebar", QtWarningMsg)
Q_LOGGING_CATEGORY(lcReportCard, "vantrel.reportcard", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTopCallStats, "vantrel.topcallstats", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDiff, "vantrel.diff", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "vantrel.app", QtWarningMsg)
