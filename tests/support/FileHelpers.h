#pragma once

// Whole files in and out of a test's temporary folder, byte for byte.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace tv::test {

// The file's bytes; empty (and a failure) when it cannot be read.
inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The file's bytes, or empty when there is no such file, for tests that
// expect none.
inline QByteArray bytesIfAny(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

// Writes `bytes` as the file `name` in the folder and gives the file's path.
inline QString writeFileIn(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    writeBytes(path, bytes);
    return path;
}

} // namespace tv::test
