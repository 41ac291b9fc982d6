#include "topcallstats/topcallstatsline.h"

namespace vantrel {

TopCallStatsTextPool::TopCallStatsTextPool()
{
    m_ids.emplace(std::string(), 0);
    m_texts.emplace_back();
}

quint32 TopCallStatsTextPool::intern(QByteArrayView utf8)
{
    const std::string_view key(utf8.data(), size_t(utf8.size()));
    const auto found = m_ids.find(key);
    if (found != m_ids.end())
        return found->second;
    const quint32 id = quint32(m_texts.size());
    m_ids.emplace(std::string(key), id);
    m_texts.push_back(QString::fromUtf8(utf8));
    return id;
}

quint32 TopCallStatsTextPool::intern(const QString &text) { return intern(QByteArrayView(text.toUtf8())); }

TopCallStatsLineStore::TopCallStatsLineStore()
    : readAt(QDateTime::currentDateTime())
{ }

TopCallStatsLine *TopCallStatsLineStore::addLine(const QByteArrayView (&columns)[12], qint64 rowIndex)
{
    TopCallStatsLine &line = m_lines.emplace_back();
    line.m_store = this;
    line.idx = rowIndex;
    line.timestampId = texts.intern(columns[0]);
    line.m_timesAt = m_times.size();
    line.m_startLength = quint32(columns[1].size());
    line.m_endLength = quint32(columns[2].size());
    m_times.append(columns[1]);
    m_times.append(columns[2]);
    line.operationId = texts.intern(columns[4]);
    line.targetId = texts.intern(columns[5]);
    line.clientNameId = texts.intern(columns[11]);
    return &line;
}

bool TopCallStatsLineStore::fixDecimalCommas(TopCallStatsLine &line)
{
    char *begin = m_times.data() + line.m_timesAt;
    char *end = begin + line.m_startLength + line.m_endLength;
    bool fixed = false;
    for (char *c = begin; c != end; ++c) {
        if (*c == ',') {
            *c = '.';
            fixed = true;
        }
    }
    return fixed;
}

QString TopCallStatsLineStore::timeText(const TopCallStatsLine &line, bool end) const
{
    const qint64 at = line.m_timesAt + (end ? line.m_startLength : 0);
    return QString::fromUtf8(m_times.constData() + at, end ? line.m_endLength : line.m_startLength);
}

qint64 TopCallStatsLineStore::overheadBytes() const
{
    return qint64(m_lines.size()) * qint64(sizeof(TopCallStatsLine)) + (m_times.capacity() - m_times.size());
}

QString TopCallStatsLine::timestampString() const { return m_store->texts.text(timestampId); }
QString TopCallStatsLine::startTime() const { return m_store->timeText(*this, false); }
QString TopCallStatsLine::endTime() const { return m_store->timeText(*this, true); }
QString TopCallStatsLine::operation() const { return m_store->texts.text(operationId); }
QString TopCallStatsLine::target() const { return m_store->texts.text(targetId); }
QString TopCallStatsLine::clientName() const { return m_store->texts.text(clientNameId); }
QString TopCallStatsLine::clientUser() const { return m_store->texts.text(clientUserId); }
QString TopCallStatsLine::clientMachine() const { return m_store->texts.text(clientMachineId); }
QString TopCallStatsLine::clientIP() const { return m_store->texts.text(clientIPId); }
QString TopCallStatsLine::targetRemapped() const { return m_store->texts.text(targetRemappedId); }
QString TopCallStatsLine::fileName() const { return m_store->texts.text(fileNameId); }
QDateTime TopCallStatsLine::timestamp() const { return m_store->readAt; }

quint32 topCallStatsFieldId(const TopCallStatsLine &line, TCSUniqueValuesKey key)
{
    switch (key) {
    case TCSUniqueValuesKey::operation:
        return line.operationId;
    case TCSUniqueValuesKey::target:
        return line.targetId;
    case TCSUniqueValuesKey::targetRemapped:
        return line.targetRemappedId;
    case TCSUniqueValuesKey::clientName:
        return line.clientNameId;
    case TCSUniqueValuesKey::timestamp:
        return line.timestampId;
    case TCSUniqueValuesKey::clientUser:
        return line.clientUserId;
    case TCSUniqueValuesKey::clientMachine:
        return line.clientMachineId;
    case TCSUniqueValuesKey::clientIP:
        return line.clientIPId;
    }
    return line.operationId;
}

} // namespace vantrel
