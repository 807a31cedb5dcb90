#pragma once

// How an entry of a backstage page list or navigator is drawn and grouped:
// the colour and position of its group (6 first, 3 middle, 5 last, 1
// alone), a style number and a context. Only the grouping matters for the
// behaviour; the look is ours.
struct TGroupSpec
{
  TGroupSpec() = default;
  TGroupSpec(int color, int position, int style, int context)
      : color(color), position(position), style(style), context(context)
  {
  }
  TGroupSpec(int style, int context) : style(style), context(context) {}

  // A group's first entry gets some space above it.
  bool StartsGroup() const { return position == 6 || position == 1; }

  int color = 0;
  int position = 0;
  int style = 0;
  int context = 0;
};
