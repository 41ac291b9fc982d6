#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtWebEngineCore/QWebEnginePage>

// Shared by the result page tests: a template of the program's resources,
// and a page loaded and read through its DOM.
namespace vantrel::test {

inline QString readResultPageTemplate(const QString &name)
{
    QFile file(QStringLiteral(":/templates/") + name + QStringLiteral(".html"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The cap only guards against a hang: the first page of a process starts the
// web engine, which on a busy machine takes its time.
inline void waitFor(const bool &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done && timer.elapsed() < 180000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

inline QString runAndRead(QWebEnginePage &page, const QString &script)
{
    QString result;
    bool done = false;
    page.runJavaScript(script, [&](const QVariant &value) {
        result = value.toString();
        done = true;
    });
    waitFor(done);
    return result;
}

inline bool loadPage(QWebEnginePage &page, const QString &html)
{
    bool loaded = false;
    bool ok = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool success) {
        loaded = true;
        ok = success;
    });
    page.setHtml(html);
    waitFor(loaded);
    return loaded && ok;
}

} // namespace vantrel::test
