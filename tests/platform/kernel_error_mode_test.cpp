/*
 * Sets an error mode on each of two threads and checks that neither thread sees the mode set by
 * the other.
 */
#include <gtest/gtest.h>

#include <thread>

#include "fresh_machine.h"
#include "vdm.h"
#include "win16.h"

namespace {

class ErrorModeTest : public FreshMachine {};

TEST_F(ErrorModeTest, ErrorModeBelongsToTheTask) {
    EXPECT_EQ(SETERRORMODE(0x8001), 0);
    std::thread other([] {
        EXPECT_EQ(VdmTaskErrorMode(), 0u);
        SETERRORMODE(1);
    });
    other.join();
    EXPECT_EQ(VdmTaskErrorMode(), 0x8001u);
}

}  // namespace
