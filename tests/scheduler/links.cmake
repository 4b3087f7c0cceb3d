# JobFeeder4's scheduler mode, its dialog shown through the Qt adapter on Qt's offscreen platform.
target_link_libraries(${module}_tests PRIVATE JobFeeder4Core qmx4qttestsupport)
