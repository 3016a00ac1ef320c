#pragma once

// Comparator networks of the median kernels, written once over a value type
// V with Min and Max found by argument-dependent or ordinary lookup: a
// scalar element type or a vector of lanes, each lane its own window. Only
// for values that are totally ordered and bit-identical when they compare
// equal (no NaN, no negative zero): then a network's output is the value at
// the window's median position whatever order the values came in.

// Vectors pass only between inline helpers of the kernel source.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::ir::median {

template <class V>
inline V Min(V a, V b)
{
  return b < a ? b : a;
}

template <class V>
inline V Max(V a, V b)
{
  return b < a ? a : b;
}

template <class V>
inline void Exchange(V& low, V& high)
{
  const V a = low;
  low = Min(a, high);
  high = Max(a, high);
}

// Sorts three or five values ascending (optimal networks, 3 and 9
// comparators).
template <class V>
inline void Sort3(V* v)
{
  Exchange(v[0], v[2]);
  Exchange(v[0], v[1]);
  Exchange(v[1], v[2]);
}

template <class V>
inline void Sort5(V* v)
{
  Exchange(v[0], v[1]);
  Exchange(v[3], v[4]);
  Exchange(v[2], v[4]);
  Exchange(v[2], v[3]);
  Exchange(v[0], v[3]);
  Exchange(v[0], v[2]);
  Exchange(v[1], v[4]);
  Exchange(v[1], v[3]);
  Exchange(v[1], v[2]);
}

template <class V>
inline V Median3(V a, V b, V c)
{
  return Max(Min(a, b), Min(Max(a, b), c));
}

// The median of a 3 x 3 window given its columns sorted: v[3 c + r] is the
// r-th smallest of column c. The median lies between the largest column
// minimum and the smallest column maximum, and is the median of those two
// and the median of the column medians.
template <class V>
inline V MedianOfSortedColumns3(const V* v)
{
  return Median3(Max(Max(v[0], v[3]), v[6]), Median3(v[1], v[4], v[7]), Min(Min(v[2], v[5]), v[8]));
}

// The median of a 5 x 5 window given its columns sorted: v[5 c + r] is the
// r-th smallest of column c. The comparators that remain of an odd-even
// merge sort of the five sorted columns once every comparison already
// decided by the columns' order, and every one that does not reach the
// median, is taken out (140 operations; checked against every 0-1 input with
// sorted columns in the tests).
template <class V>
inline V MedianOfSortedColumns5(const V* v)
{
  const V t0 = Min(v[0], v[5]);
  const V t1 = Max(v[0], v[5]);
  const V t2 = Min(v[1], v[6]);
  const V t3 = Max(v[1], v[6]);
  const V t4 = Min(v[2], v[7]);
  const V t5 = Max(v[2], v[7]);
  const V t6 = Min(v[3], v[8]);
  const V t7 = Max(v[3], v[8]);
  const V t8 = Min(v[4], v[9]);
  const V t9 = Max(v[4], v[9]);
  const V t10 = Min(v[10], v[15]);
  const V t11 = Max(v[10], v[15]);
  const V t12 = Min(v[11], v[16]);
  const V t13 = Max(v[11], v[16]);
  const V t14 = Min(v[12], v[17]);
  const V t15 = Max(v[12], v[17]);
  const V t16 = Min(v[13], v[18]);
  const V t17 = Max(v[13], v[18]);
  const V t18 = Min(v[14], v[19]);
  const V t19 = Max(v[14], v[19]);
  const V t20 = Min(t8, t1);
  const V t21 = Max(t8, t1);
  const V t22 = Min(t18, t11);
  const V t23 = Max(t18, t11);
  const V t24 = Min(t4, t20);
  const V t25 = Max(t4, t20);
  const V t26 = Min(t6, t3);
  const V t27 = Max(t6, t3);
  const V t28 = Min(t5, t21);
  const V t29 = Max(t5, t21);
  const V t30 = Min(t14, t22);
  const V t31 = Max(t14, t22);
  const V t32 = Min(t16, t13);
  const V t33 = Max(t16, t13);
  const V t34 = Min(t15, t23);
  const V t35 = Max(t15, t23);
  const V t36 = Min(t2, t24);
  const V t37 = Max(t2, t24);
  const V t38 = Min(t26, t25);
  const V t39 = Max(t26, t25);
  const V t40 = Min(t27, t28);
  const V t41 = Max(t27, t28);
  const V t42 = Min(t7, t29);
  const V t43 = Max(t7, t29);
  const V t44 = Min(t12, t30);
  const V t45 = Max(t12, t30);
  const V t46 = Min(t32, t31);
  const V t47 = Max(t32, t31);
  const V t48 = Min(t33, t34);
  const V t49 = Max(t33, t34);
  const V t50 = Min(t17, t35);
  const V t51 = Max(t17, t35);
  const V t52 = Min(t0, t10);
  const V t53 = Max(t0, t10);
  const V t54 = Min(t36, t44);
  const V t55 = Max(t36, t44);
  const V t56 = Min(t37, t45);
  const V t57 = Max(t37, t45);
  const V t58 = Min(t38, t46);
  const V t59 = Max(t38, t46);
  const V t60 = Min(t39, t47);
  const V t61 = Max(t39, t47);
  const V t62 = Min(t40, t48);
  const V t63 = Max(t40, t48);
  const V t64 = Min(t41, t49);
  const V t65 = Max(t41, t49);
  const V t66 = Min(t42, t50);
  const V t67 = Max(t42, t50);
  const V t68 = Min(t43, t51);
  const V t69 = Max(t43, t51);
  const V t70 = Min(t9, t19);
  const V t71 = Max(t9, t19);
  const V t72 = Min(t68, t53);
  const V t73 = Max(t68, t53);
  const V t74 = Min(t70, t55);
  const V t75 = Max(t70, t55);
  const V t76 = Min(t60, t72);
  const V t77 = Max(t60, t72);
  const V t78 = Min(t62, t74);
  const V t79 = Max(t62, t74);
  const V t80 = Min(t64, t57);
  const V t81 = Max(t64, t57);
  const V t82 = Min(t66, t59);
  const V t83 = Max(t66, t59);
  const V t84 = Min(t61, t73);
  const V t85 = Max(t61, t73);
  const V t86 = Min(t63, t75);
  const V t87 = Max(t63, t75);
  const V t88 = Min(t56, t76);
  const V t89 = Max(t56, t76);
  const V t90 = Min(t58, t78);
  const V t91 = Max(t58, t78);
  const V t92 = Min(t80, t77);
  const V t93 = Max(t80, t77);
  const V t94 = Min(t82, t79);
  const V t95 = Max(t82, t79);
  const V t96 = Min(t81, t84);
  const V t97 = Max(t81, t84);
  const V t98 = Min(t83, t86);
  const V t99 = Max(t83, t86);
  const V t100 = Min(t65, t85);
  const V t101 = Max(t65, t85);
  const V t102 = Min(t67, t87);
  const V t103 = Max(t67, t87);
  const V t104 = Min(t54, t88);
  const V t105 = Max(t54, t88);
  const V t106 = Min(t90, t89);
  const V t107 = Max(t90, t89);
  const V t108 = Max(t91, t92);
  const V t109 = Min(t94, t93);
  const V t110 = Max(t94, t93);
  const V t111 = Min(t95, t96);
  const V t112 = Max(t95, t96);
  const V t113 = Min(t98, t97);
  const V t114 = Max(t98, t97);
  const V t115 = Min(t99, t100);
  const V t116 = Max(t102, t101);
  const V t117 = Min(t103, t69);
  const V t118 = Max(t103, t69);
  const V t119 = Max(t52, v[20]);
  const V t120 = Max(t104, v[21]);
  const V t121 = Max(t105, v[22]);
  const V t122 = Max(t106, v[23]);
  const V t123 = Max(t107, v[24]);
  const V t124 = Min(t116, t119);
  const V t125 = Min(t117, t120);
  const V t126 = Min(t118, t121);
  const V t127 = Min(t71, t122);
  const V t128 = Max(t110, t124);
  const V t129 = Max(t111, t125);
  const V t130 = Min(t112, t126);
  const V t131 = Min(t113, t127);
  const V t132 = Min(t114, t123);
  const V t133 = Max(t108, t130);
  const V t134 = Max(t109, t131);
  const V t135 = Min(t132, t128);
  const V t136 = Min(t115, t129);
  const V t137 = Max(t133, t135);
  const V t138 = Min(t134, t136);
  const V t139 = Max(t138, t137);
  return t139;
}

} // namespace qor::ir::median

#pragma GCC diagnostic pop
