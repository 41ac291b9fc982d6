#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

// The option rows that follow a rule of their own rather than a plain read.
// Each appends its rows to `rows`, read from the step element.
namespace vantrel::sidebar::steps {

// Script calls, fields and values.
void scriptOrNameCalculationRow(const XmlNode &step, QString &rows);
void variableRepetitionRow(const XmlNode &step, QString &rows);
void replaceContentsRows(const XmlNode &step, QString &rows);
void insertCalculatedOrTextRow(const XmlNode &step, QString &rows);
void skipValidationRow(const XmlNode &step, QString &rows);

// Dialogs and device input.
void customDialogRows(const XmlNode &step, QString &rows);
void insertFromDeviceRows(const XmlNode &step, QString &rows);

// Files, import and export, find requests and sort order.
void fileDialogRows(const XmlNode &step, QString &rows);
void importFieldMappingRows(const XmlNode &step, QString &rows);
void exportFieldListRows(const XmlNode &step, QString &rows);
void findRequestRows(const XmlNode &step, QString &rows);
void sortOrderRows(const XmlNode &step, QString &rows);

// Layouts, windows, page format, mail, media and messages.
void layoutDestinationRow(const XmlNode &step, QString &rows);
void newWindowRows(const XmlNode &step, QString &rows);
void pageFormatPlatformDataRows(const XmlNode &step, QString &rows);
void printPlatformDataRows(const XmlNode &step, QString &rows);
void mailAddressRows(const XmlNode &step, QString &rows);
void smtpServerRows(const XmlNode &step, QString &rows);
void currentFileRow(const XmlNode &step, QString &rows);
void mediaSourceRows(const XmlNode &step, QString &rows);
void regionMonitorNoteRow(const XmlNode &step, QString &rows);
void queuedMessageRows(const XmlNode &step, QString &rows);

// Plug-in steps, data files and error logging.
void pluginParameterRows(const XmlNode &step, QString &rows);
void dataFileTargetRows(const XmlNode &step, QString &rows);
void dataFileSourceRows(const XmlNode &step, QString &rows);
void dataFileRepetitionRow(const XmlNode &step, QString &rows);
void readAsRow(const XmlNode &step, QString &rows);
void writeAsRow(const XmlNode &step, QString &rows);
void logErrorsRow(const XmlNode &step, QString &rows);

} // namespace vantrel::sidebar::steps
