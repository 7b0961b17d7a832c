// What Boost's headers alone do not give: see boost_limbs.hpp for the
// versions this is known to work with.
#include "inversion/boost_limbs.hpp"

#include <algorithm>
#include <utility>

#include <boost/version.hpp>

namespace inversion {

exact_integer integer_of_limbs(std::span<const limb> v)
{
    exact_integer x;
    if (v.empty())
        return x;
    auto& digits = x.backend();
    digits.resize(static_cast<unsigned>(v.size()), static_cast<unsigned>(v.size()));
    std::copy(v.begin(), v.end(), digits.limbs());
    digits.normalize();
    return x;
}

exact_rational rational_of_reduced(exact_integer numerator, exact_integer denominator)
{
#if BOOST_VERSION < 107700
    // Set as they are, rather than reduced again by the rational type's own
    // binary method.
    exact_rational x;
    auto& parts = x.backend().data();
    const_cast<exact_integer&>(parts.numerator()) = std::move(numerator);
    const_cast<exact_integer&>(parts.denominator()) = std::move(denominator);
    return x;
#else
    return exact_rational(std::move(numerator), std::move(denominator));
#endif
}

} // namespace inversion
