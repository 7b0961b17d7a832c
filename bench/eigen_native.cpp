/*
 * Inverts a float matrix between the caller's own buffers through Eigen.
 */
#include "eigen_native.hpp"

#include <Eigen/Dense>

void eigen_native_inverse(const float* source, float* inverse, int n)
{
    Eigen::Map<const Eigen::MatrixXf> a(source, n, n);
    // A view, not a copy: inverse must already hold n * n floats.
    Eigen::Map<Eigen::MatrixXf> result(inverse, n, n);
    result = a.inverse();
}
