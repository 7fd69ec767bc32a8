#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
    TempFolder a, b;
    DataFolderLock first, second, other;
    ASSERT_TRUE(first.Acquire(a.Path())) << first.Error();
    EXPECT_FALSE(second.Acquire(a.Path()));
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_NE(second.Error().find("already running on " + a.Path().string()), std::string::npos)
        << second.Error();
    EXPECT_TRUE(other.Acquire(b.Path())) << "another folder is free";
    first.Release();
    EXPECT_TRUE(second.Acquire(a.Path())) << second.Error();
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockIsNotTakenForABusyOne) {
    TempFolder a;
    DataFolderLock lock;
    EXPECT_FALSE(lock.Acquire(a.Path() / "missing"));
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_NE(lock.Error().find("cannot make"), std::string::npos) << lock.Error();
}
