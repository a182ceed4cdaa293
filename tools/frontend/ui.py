"""Small builders for interface objects in the content's JSON form."""


def rect(anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0)):
    return rect((0, 0), (1, 1), size=(-2 * inset[0], -2 * inset[1]))


def image(color, sprite=None, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(s, size=40, align="MiddleCenter", color="#ffffff", wrap=False, best_fit=False, min_size=18):
    c = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "wrap": wrap, "color": color,
         "raycastTarget": False}
    if best_fit:
        c.update({"bestFit": True, "minSize": min_size, "maxSize": size})
    return c


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def call(target, component, method, argument=None, by_name=False):
    c = {"component": component, "method": method}
    if by_name:
        c["targetName"] = target
    elif target:
        c["target"] = target
    if argument is not None:
        c["argument"] = str(argument)
    return c


def button(name, placement, label, calls, label_name=None, key=None, pad=None, color="#2a1414e6",
           font=44, sprite="rounded", label_color="#ffffff", extra=None):
    """A button: rounded picture, a caption child and the calls it makes when tapped."""
    comps = [placement, image(color, sprite), {"type": "Button", "onClick": calls}]
    if key or pad:
        kb = {"type": "KeyBinding"}
        if key:
            kb["key"] = key
        if pad:
            kb["gamepadButton"] = pad
        comps.append(kb)
    comps += extra or []
    children = []
    if label is not None:
        children.append(obj(label_name or (name + "Text"), [stretch((16, 6)), text(label, font, color=label_color,
                                                                                   best_fit=True)]))
    return obj(name, comps, children)


def canvas(name, order=0, components=None, children=None, persistent=False):
    o = obj(name, [{"type": "Canvas", "sortingOrder": order, "referenceResolution": [1920, 1080],
                    "matchWidthOrHeight": 0.5}, stretch()] + (components or []), children)
    if persistent:
        o["persistent"] = True
    return o
