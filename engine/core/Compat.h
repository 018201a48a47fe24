#pragma once
// What one of our compilers' C++ libraries lacks, in one place. Emscripten 3.1.6 (the browser
// build) has no floating-point std::from_chars / std::to_chars and no std::ranges::find or
// std::ranges::stable_sort; everywhere else these are the standard functions themselves.
//
//   compat::FromChars(first, last, value)  as std::from_chars (floats: the general format)
//   compat::ToChars(first, last, value)    as std::to_chars (floats: the shortest text that
//                                          reads back as the same value)
//   compat::Find(range, value), compat::StableSortBy(range, projection)
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <system_error>
#include <type_traits>

namespace compat {

#if defined(__EMSCRIPTEN__)
inline constexpr bool k_floatCharconv = false;
#else
inline constexpr bool k_floatCharconv = true;
#endif

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  if constexpr (!std::is_floating_point_v<T> || k_floatCharconv) {
    return std::from_chars(first, last, value);
  } else {
    // As std::from_chars: no leading space or '+', the C locale's '.', and a value out of range
    // leaves `value` alone with result_out_of_range.
    const size_t length = size_t(last - first);
    if (length == 0 || length > 127 || *first == '+' || *first == ' ' || *first == '\t' ||
        *first == '\n')
      return {first, std::errc::invalid_argument};
    char text[128];
    std::memcpy(text, first, length);
    text[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text, &end);
    if (end == text) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text);
    if (errno == ERANGE || (std::is_same_v<T, float> && std::abs(parsed) > 3.4028235e38 &&
                            std::abs(parsed) != HUGE_VAL))
      return {ptr, std::errc::result_out_of_range};
    value = T(parsed);
    return {ptr, std::errc()};
  }
}

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  if constexpr (!std::is_floating_point_v<T> || k_floatCharconv) {
    return std::to_chars(first, last, value);
  } else {
    // The fewest significant digits that read back as the same value.
    constexpr int k_most = std::is_same_v<T, float> ? 9 : 17;
    char text[64];
    int n = 0;
    for (int digits = 1; digits <= k_most; ++digits) {
      n = std::snprintf(text, sizeof text, "%.*g", digits, double(value));
      if (T(std::strtod(text, nullptr)) == value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size_t(n));
    return {first + n, std::errc()};
  }
}

template <typename Range, typename T>
auto Find(Range& range, const T& value) {
  return std::find(std::begin(range), std::end(range), value);
}

template <typename Range, typename Projection>
void StableSortBy(Range& range, Projection projection) {
  std::stable_sort(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
    return std::invoke(projection, a) < std::invoke(projection, b);
  });
}

}  // namespace compat
