"""The raster measure of a plot against Debian's ezdxf drawing add-on (matplotlib backend):
both pictures cut to their inked pixels and brought to one size; the share of each one's inked
pixels that fall on the other's, dilated by 2 pixels, is the overlap each way."""
import matplotlib
import numpy

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from PIL import Image, ImageFilter  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402

TEXTS = {"TEXT", "MTEXT", "ATTRIB", "ATTDEF"}


def ezdxf_png(doc, layout, path, width_px=1000, hidden=()):
    """ezdxf's picture of a layout, texts and the layers in hidden left out (the add-on is a
    viewer: it shows layers that do not plot)."""
    fig = plt.figure(figsize=(width_px / 100, width_px / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    props = LayoutProperties.from_layout(layout)
    props.set_colors("#ffffff")
    ctx.current_layout_properties = props
    Frontend(ctx, MatplotlibBackend(ax)).draw_layout(
        layout, finalize=True, layout_properties=props,
        filter_func=lambda e: e.dxftype() not in TEXTS and e.dxf.layer not in hidden)
    # The backend fits the figure to the drawing's shape at matplotlib's default size; its longer
    # side is made width_px, as large as ours or larger.
    w, h = fig.get_size_inches()
    fig.set_size_inches(w * width_px / 100 / max(w, h), h * width_px / 100 / max(w, h))
    fig.savefig(path, dpi=100, facecolor="white")
    plt.close(fig)


def inked(path):
    """What is not white (any channel well off it: yellow on white is ink), cut to its inked pixels."""
    a = numpy.asarray(Image.open(path).convert("RGB"))
    ink = a.min(axis=2) < 245
    ys, xs = numpy.nonzero(ink)
    assert len(xs), path + " has no ink"
    return Image.fromarray((ink[ys.min():ys.max() + 1, xs.min():xs.max() + 1] * 255).astype(numpy.uint8))


def overlap(ours_png, theirs_png):
    """(share of our ink on theirs, share of theirs on ours), each against the other dilated by 2 px.
    The smaller picture is scaled up to the larger, pixel by pixel: a scaled-down thin line could fall
    between the pixels kept."""
    a, b = inked(ours_png), inked(theirs_png)
    if a.width * a.height < b.width * b.height:
        a = a.resize(b.size, Image.NEAREST)
    else:
        b = b.resize(a.size, Image.NEAREST)
    na, nb = numpy.asarray(a) > 0, numpy.asarray(b) > 0
    da = numpy.asarray(a.filter(ImageFilter.MaxFilter(5))) > 0
    db = numpy.asarray(b.filter(ImageFilter.MaxFilter(5))) > 0
    return (na & db).sum() / na.sum(), (nb & da).sum() / nb.sum()


def window_png(doc, center, width, height, path, frozen=(), px=600):
    """ezdxf's picture of model space in a window (drawing units), layers in frozen left out."""
    fig = plt.figure(figsize=(px / 100, px / 100 * height / width), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    msp = doc.modelspace()
    props = LayoutProperties.from_layout(msp)
    props.set_colors("#ffffff")
    ctx.current_layout_properties = props
    Frontend(ctx, MatplotlibBackend(ax, adjust_figure=False)).draw_layout(
        msp, finalize=False, layout_properties=props,
        filter_func=lambda e: e.dxftype() not in TEXTS and e.dxf.layer not in frozen)
    ax.set_xlim(center[0] - width / 2, center[0] + width / 2)
    ax.set_ylim(center[1] - height / 2, center[1] + height / 2)
    ax.set_axis_off()
    fig.savefig(path, dpi=100, facecolor="white")
    plt.close(fig)


def overlap_window(page_png, page_w, page_h, center, size, theirs_png):
    """overlap() of the part of our page a viewport covers (millimetres) against a window picture."""
    img = Image.open(page_png)
    kx, ky = img.width / page_w, img.height / page_h
    box = (round((center[0] - size[0] / 2) * kx) + 2, round((page_h - center[1] - size[1] / 2) * ky) + 2,
           round((center[0] + size[0] / 2) * kx) - 2, round((page_h - center[1] + size[1] / 2) * ky) - 2)
    ours = numpy.asarray(img.convert("RGB").crop(box)).min(axis=2) < 245
    t = Image.open(theirs_png).convert("RGB")
    t = t.crop((2, 2, t.width - 2, t.height - 2)).resize((ours.shape[1], ours.shape[0]), Image.NEAREST)
    theirs = numpy.asarray(t).min(axis=2) < 245
    a = Image.fromarray((ours * 255).astype(numpy.uint8))
    b = Image.fromarray((theirs * 255).astype(numpy.uint8))
    da = numpy.asarray(a.filter(ImageFilter.MaxFilter(5))) > 0
    db = numpy.asarray(b.filter(ImageFilter.MaxFilter(5))) > 0
    return (ours & db).sum() / ours.sum(), (theirs & da).sum() / theirs.sum()
