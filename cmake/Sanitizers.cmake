# AddressSanitizer + UndefinedBehaviorSanitizer for the whole build.
# Applied globally so that every library, program and test is instrumented.
if(VORNEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
