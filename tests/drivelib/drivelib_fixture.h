// Every DRIVELIB test starts from a reset machine with C: on a fixture folder of its own.
#pragma once

#include <gtest/gtest.h>

#include "drivelib.h"
#include "temp_folder.h"
#include "vdm.h"

class DrivelibTest : public ::testing::Test {
  protected:
    void SetUp() override {
        VdmReset();
        ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str()));
    }
    void TearDown() override { VdmReset(); }

    static unsigned long requests() {
        unsigned long total = 0;
        for (unsigned function = 0; function < 256; ++function) total += VdmDosRequests(function);
        return total;
    }

    // Installs a critical-error handler that counts its calls in calls and answers answer.
    void countCriticalErrors(int answer) {
        answer_ = answer;
        VdmSetCriticalErrorHandler(
            [](char, void* context) {
                auto* self = static_cast<DrivelibTest*>(context);
                ++self->calls;
                return self->answer_;
            },
            this);
    }

    TempFolder disk;
    int calls = 0;

  private:
    int answer_ = VDM_CRITICAL_FAIL;
};
