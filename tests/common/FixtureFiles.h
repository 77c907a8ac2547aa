#pragma once
// Files the tests write for their fixtures and read back.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <stdexcept>

// Writes the bytes to a new or replaced file, making its folders first;
// throws when the file cannot be written whole.
inline void WriteHostFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("test fixture: cannot write " + path.toStdString());
}

// A file's bytes; empty when it cannot be read.
inline QByteArray ReadHostFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
