target_link_libraries(${module}_tests PRIVATE PkgConfig::ACL)
