#include <QApplication>
#include <QStyleFactory>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as the build does to register them, needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    // The classic look the memo program runs with.
    QApplication::setStyle(QStyleFactory::create("Windows"));
    // A steady insertion point, so that two pictures of a focused box compare equal.
    QApplication::setCursorFlashTime(0);
    return RUN_ALL_TESTS();
}
