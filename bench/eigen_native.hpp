// Eigen's float inverse() compiled with -O3 -march=native, as a user who
// cares about speed compiles it. It lives in a shared library of its own,
// its Eigen code hidden inside, so that it cannot be merged with the Eigen
// code of the benchmark, which is compiled with the project's options.
#pragma once

#if defined(EIGEN_NATIVE_BUILDING)
#define EIGEN_NATIVE_API __attribute__((visibility("default")))
#else
#define EIGEN_NATIVE_API
#endif

// Inverts the n x n column-major matrix at source into inverse.
EIGEN_NATIVE_API void eigen_native_inverse(const float* source, float* inverse, int n);
