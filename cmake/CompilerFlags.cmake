# One interface target carries the language level, warnings and sanitizers for
# every LYRNEX target.
add_library(lyrnex_flags INTERFACE)
target_compile_features(lyrnex_flags INTERFACE cxx_std_20)
target_compile_options(lyrnex_flags INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(lyrnex_flags INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII)
if(LYRNEX_SANITIZE)
  target_compile_options(lyrnex_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(lyrnex_flags INTERFACE -fsanitize=address,undefined)
endif()
