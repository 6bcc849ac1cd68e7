<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>zelvo</name>
    <message id="common.ok">
        <source>common.ok</source>
        <translation>OK</translation>
    </message>
    <message id="common.cancel">
        <source>common.cancel</source>
        <translation>Bekor qilish</translation>
    </message>
    <message id="common.retry">
        <source>common.retry</source>
        <translation>Qayta urinish</translation>
    </message>
    <message id="common.loading">
        <source>common.loading</source>
        <translation>Yuklanmoqda…</translation>
    </message>
    <message id="common.error">
        <source>common.error</source>
        <translation>Xatolik yuz berdi</translation>
    </message>
    <message id="common.close">
        <source>common.close</source>
        <translation>Yopish</translation>
    </message>
</context>
</TS>
