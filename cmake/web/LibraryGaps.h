#pragma once

// What Emscripten 3.1.6's C++ library still lacks of C++20, included before every file of the
// browser build.
#include <memory>

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {

template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t size) {
    return unique_ptr<T>(new remove_extent_t<T>[size]);
}

template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}

}  // namespace std
#endif
