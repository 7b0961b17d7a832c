// The name a parameterised test takes from its case: the case's own name.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace testing_support {

struct case_name {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace testing_support
