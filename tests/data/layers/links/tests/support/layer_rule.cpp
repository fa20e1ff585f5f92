// Ranks the folders by layer: left, right and side share 2.
constexpr Layer kLayers[] = {
    {"base", 0}, {"model", 1}, {"left", 2}, {"right", 2}, {"side", 2}, {"top", 4},
};
