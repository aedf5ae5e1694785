// A fixture for tests of the emulated machine: the platform is one per process, so every
// test starts from and leaves behind the machine's start state.
#pragma once

#include <gtest/gtest.h>

#include "vdm.h"

class FreshMachine : public ::testing::Test {
  protected:
    void SetUp() override { VdmReset(); }
    void TearDown() override { VdmReset(); }
};
