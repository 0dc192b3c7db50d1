"""Asset modules, one per screen or asset group, run in this order.

Each module has `build(out)`, writing its files through the `Output` it is
given. Add a new screen's module to the list below.
"""

MODULES = [
    "particles_common",   # particle textures
    "buttons",            # shared buttons, hint hand, banner strip
    "level_up",           # level-complete popup: board, stars, digits
    "ad_loading",         # the interstitial's loading overlay
    "wedding_proposal",   # level 1: garden, bride and groom, album, bouquet, phone, diary
    "restaurant_cleaning",  # level 3: restaurant, garbage and bin, cleaning tools, close-ups, diary
    "invitation_making",  # level 2: front garden, work board, scissor and pen, card, decorations, post box, diary
    "splash",             # splash screen: backdrop, podium, emblem, candy texture
    "exit_popup",         # exit popup: plain and promotion panels, yes/no/rate buttons, tiles
    "house_ad",           # house-ad popup: ad panel, new-apps tile, privacy button and panel
    "main_menu",          # main menu: boutique, title, play/more-fun, lamp, groom, particle texture
    "restaurant_decoration",  # level 4: flower corner, dining hall, three work boards, bouquets, diary
    "dress_designing",    # level 7: atelier, cutting close-up, pencil/scissors/stick, decorations, paint, sewing machine, diary
    "tailor_botique",     # level 8: tailor shop, gown close-up, pattern book, cutting table, tools, diary
    "accessories",        # level 9: accessories shop, cabinet of doors, twelve items and cards, basket, diary
    "wedding",            # level 10: garden arch, bride and groom, rings, register and pen, party, guests, dishes
    "make_up",            # level 6: dressing room, the bride close up, picker, swatches, applied make-up
    "spa",                # level 5: spa room, bride in a robe, scrub/shower/towel/wax/strips/trimmer, groom, diary
    "selection",          # level map: town, level signs, boat/car/trees/pigeons/clouds/fish
    "art",                # pictures from the SVG sources in art/ (art/manifest.tsv): the desktop icon
    "voices",             # every spoken line, from voices/lines.tsv
]
