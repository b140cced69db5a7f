#include <gtest/gtest.h>

#include "platform/QtDialogs.h"

using tv::QtDialogs;

TEST(QtDialogs, FilterPairsBecomeQtNameFilters)
{
    struct Case { const char* pairs; const char* qt; };
    const Case cases[] = {
        {"TIMEVAL Files (*.tvm)|*.tvm|All Files (*.*)|*.*", "TIMEVAL Files (*.tvm);;All Files (*.*)"},
        {"Text|*.txt", "Text (*.txt)"},
        {"Pictures|*.bmp;*.gif", "Pictures (*.bmp *.gif)"},
        {"Files (old)|*.tvm", "Files (old) (*.tvm)"},
        {"Everything", "Everything (*)"},
        {"|*.tvm", "*.tvm (*.tvm)"},
        {"Text|*.txt|", "Text (*.txt)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtDialogs::toQtFilter(c.pairs), QString(c.qt)) << c.pairs;
}
