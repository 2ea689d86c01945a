# Two classes of one name in the program's namespace share their vtables and
# type information when linked together, and one silently takes the other's
# place. Every top-level class or struct of a header under src/ (tests,
# benchmarks and test helpers aside) must have a name of its own.
function(orvik_check_unique_classes root)
  file(GLOB_RECURSE headers RELATIVE ${root} ${root}/src/*.h)
  set(seen "")
  foreach(h IN LISTS headers)
    if(h MATCHES "/(tests|bench|testing|fuzz)/")
      continue()
    endif()
    file(STRINGS ${root}/${h} lines REGEX "^(class|struct) +[A-Za-z_][A-Za-z0-9_]*( +final)? *(:|\\{|$)")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^(class|struct) +([A-Za-z_][A-Za-z0-9_]*).*" "\\2" name "${line}")
      if(DEFINED _orvik_class_${name} AND NOT _orvik_class_${name} STREQUAL h)
        message(FATAL_ERROR "class ${name} is defined twice: ${_orvik_class_${name}} and ${h}")
      endif()
      set(_orvik_class_${name} ${h})
    endforeach()
  endforeach()
endfunction()
